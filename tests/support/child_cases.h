// Test programs that run themselves again as a child process, for cases
// that change the whole process: the file size limit, signal handlers, the
// trace file (opened once per process), the working folder. The child
// makes the case's calls and reports on standard output, with standard
// error joined to it, so the order of the lines shows when each complaint
// was made.
#pragma once

#include <graphics.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "program_run.h"

namespace plotshow::testing {

// Sets the child's file size limit; RLIM_INFINITY lifts it as far as the
// hard limit lets it.
inline void set_file_size_limit(rlim_t bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes == RLIM_INFINITY ? limit.rlim_max : bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

struct ChildCase {
    const char* name;
    void (*run)();
};

inline constexpr const char* child_case_variable = "PLOTSHOW_CHILD_CASE";

inline void say(const std::string& line) { std::printf("%s\n", line.c_str()); }

// Call from a namespace-scope initialiser, so it runs before main: in a
// child, runs the named case with the default disposition of every signal
// a write can raise, ends with closegraph and exits before any test runs.
inline bool run_child_case_if_asked(std::span<const ChildCase> cases)
{
    const char* name = std::getenv(child_case_variable);
    if (name == nullptr)
        return true;
    dup2(STDOUT_FILENO, STDERR_FILENO);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    signal(SIGXFSZ, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    sigset_t write_signals;
    sigemptyset(&write_signals);
    sigaddset(&write_signals, SIGXFSZ);
    sigaddset(&write_signals, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &write_signals, nullptr);
    for (const ChildCase& c : cases)
        if (std::strcmp(c.name, name) == 0)
            c.run();
    closegraph();
    say("closed");
    std::exit(0);
}

inline ProgramRun run_child(const char* name, const std::vector<std::string>& environment, int timeout_seconds = 60)
{
    std::vector<std::string> env = environment;
    env.push_back(std::string(child_case_variable) + "=" + name);
    return run_program({"/proc/self/exe"}, env, timeout_seconds);
}

inline std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace plotshow::testing
