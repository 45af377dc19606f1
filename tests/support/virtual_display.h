// An X server of the test's own (Xvfb) on the first free display number,
// for tests that open real windows; ended with the object. The shell
// window tests start theirs in tests/window/virtual_display.sh.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace plotshow::testing {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of the given size ("640x480x24") and
    // waits up to ten seconds for it to name its display.
    explicit VirtualDisplay(const std::string& screen)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            why_ = "no pipe";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        std::vector<std::string> args{"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            close(fds[0]);
            server_ = 0;
            why_ = "Xvfb is not installed";
            return;
        }
        std::string number;
        pollfd ready{fds[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1) {
            char buffer[32];
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0)
                break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos) {
            why_ = "the X server did not start";
            return;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
    }
    ~VirtualDisplay()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            int status = 0;
            waitpid(server_, &status, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool started() const { return !name_.empty(); }
    // The display's name (":N"), and why there is none.
    const std::string& name() const { return name_; }
    const std::string& why() const { return why_; }

private:
    pid_t server_ = 0;
    std::string name_;
    std::string why_;
};

} // namespace plotshow::testing
