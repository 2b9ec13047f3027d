// posix_spawn with a pipe on stdout, and wait4 for the child's own resource use.
#include "bench/support/ChildProcess.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

// Runs a program with its stdout tied to a pipe, reads that pipe until it ends, then reaps the
// child for its exit status and peak memory. The reading comes before the wait because a child
// blocked on a full pipe would never exit. Early returns hand back a result whose ok is still
// false.
extern char** environ;

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& argv, bool quiet,
                                       bool keepLines) {
    using Clock = std::chrono::steady_clock;
    Result result;
    int out[2];
    // Close-on-exec keeps both original pipe ends out of the child. The dup2 copy on its stdout
    // doesn't inherit the flag, so that one survives.
    if (pipe2(out, O_CLOEXEC) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds a write end, read never reports end of file and the loop below would
    // hang.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return result;
    }

    bool lineSeen = false;
    std::string line;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        if (keepLines) {
            for (ssize_t i = 0; i < got; ++i) {
                if (buffer[i] != '\n') {
                    line += buffer[i];
                } else {
                    result.lines.push_back(std::move(line));
                    // A moved-from string has unspecified contents, so it is emptied before the
                    // next line.
                    line.clear();
                }
            }
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (lineSeen) break;
            if (buffer[i] == '\n') {
                lineSeen = true;
                result.firstLineSeconds =
                    std::chrono::duration<double>(Clock::now() - start).count();
            } else {
                result.firstLine += buffer[i];
            }
        }
    }
    close(out[0]);

    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    result.totalSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    // A child killed by a signal has no exit code; it gets -1, which leaves ok false.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.ok = result.status == 0;
    return result;
}
