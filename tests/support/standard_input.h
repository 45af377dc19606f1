// Standard input replaced for a test: a file (such as /dev/null, for end of
// input at once), a pipe the test writes keys into, or a pseudo-terminal.
// The console reads file descriptor 0 through stdio's stdin, so swapping
// the descriptor also empties stdio's buffer and clears its end-of-file
// mark and the console's keys decoded ahead, at the swap and when the old
// descriptor is put back as the object dies.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "console.h"
#include "graphics_state.h"

namespace plotshow::testing {

class StandardInput {
public:
    // Standard input reads from fd (which the caller keeps and closes).
    explicit StandardInput(int fd) : saved_(dup(STDIN_FILENO))
    {
        dup2(fd, STDIN_FILENO);
        plotshow::platform::console_forget_input(plotshow::platform::state());
    }
    ~StandardInput()
    {
        plotshow::platform::console_forget_input(plotshow::platform::state());
        if (saved_ >= 0) {
            dup2(saved_, STDIN_FILENO);
            close(saved_);
        } else {
            close(STDIN_FILENO);
        }
    }
    StandardInput(const StandardInput&) = delete;
    StandardInput& operator=(const StandardInput&) = delete;

private:
    int saved_;
};

// A file opened for the life of the object.
class OpenFile {
public:
    OpenFile(const char* path, int flags) : fd_(open(path, flags | O_CLOEXEC)) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// A pipe: the test writes into write_end, the console reads read_end.
class Pipe {
public:
    Pipe()
    {
        if (pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe()
    {
        close_write_end();
        if (fds_[0] >= 0)
            close(fds_[0]);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int read_end() const { return fds_[0]; }
    bool write(const std::string& bytes) const
    {
        return ::write(fds_[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    void close_write_end()
    {
        if (fds_[1] >= 0)
            close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2];
};

// A pseudo-terminal in its usual cooked mode (line editing, echo): the
// console sees the terminal end, the test types and reads echoes at the
// keyboard end.
class PseudoTerminal {
public:
    PseudoTerminal()
    {
        keyboard_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (keyboard_ < 0 || grantpt(keyboard_) != 0 || unlockpt(keyboard_) != 0)
            return;
        const char* name = ptsname(keyboard_);
        if (name != nullptr)
            terminal_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PseudoTerminal()
    {
        if (terminal_ >= 0)
            close(terminal_);
        if (keyboard_ >= 0)
            close(keyboard_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    bool ok() const { return keyboard_ >= 0 && terminal_ >= 0; }
    int terminal() const { return terminal_; }
    bool type(const std::string& keys) const
    {
        return write(keyboard_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
    // What the terminal has sent back to the keyboard end (echoes), without
    // waiting.
    std::string echoed() const
    {
        std::string out;
        const int flags = fcntl(keyboard_, F_GETFL);
        fcntl(keyboard_, F_SETFL, flags | O_NONBLOCK);
        char buffer[256];
        for (ssize_t n; (n = read(keyboard_, buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<std::size_t>(n));
        fcntl(keyboard_, F_SETFL, flags);
        return out;
    }
    termios settings() const
    {
        termios t{};
        tcgetattr(terminal_, &t);
        return t;
    }

private:
    int keyboard_ = -1;
    int terminal_ = -1;
};

} // namespace plotshow::testing
