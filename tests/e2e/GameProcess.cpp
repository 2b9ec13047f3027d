// Starts quillmark with fork and exec, reads what it prints (and its host log pipe) until it
// ends, and kills it when asked to.
#include "GameProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

// A run that has not ended after this long is hung: it is killed and reported as such.
constexpr auto kHangGuard = std::chrono::seconds(240);

// execve wants an array of char pointers closed by a null one. The pointers lead into the given
// strings, so that vector must stay alive and unchanged until the exec; call this only once the
// list is complete.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Does the work for run and runUntil: writes the script, starts the program, gathers its output
// until that closes, then reaps it and empties the host pipe. onLine may be empty, in which case
// no line leads to a kill.
GameProcess::Result watch(const GameProcess::Options& options, bool hostPipe,
                          const std::function<bool(const std::string&)>& onLine) {
    namespace fs = std::filesystem;
    fs::create_directories(options.workDir);
    {
        std::ofstream script(options.workDir + "/" + options.name + ".qms", std::ios::binary);
        script << options.script;
    }

    // A copy, because with a host pipe the log path is replaced and the caller's options stay as
    // they were.
    GameProcess::Options effective = options;
    int hostFd = -1;
    if (hostPipe) {
        // A pipe left by an earlier run of this name has to go first, as mkfifo fails on a path
        // that exists.
        effective.hostLog = options.workDir + "/" + options.name + ".host-pipe";
        ::unlink(effective.hostLog.c_str());
        if (::mkfifo(effective.hostLog.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed for " + effective.hostLog);
        // Opened before the program starts, so its open for writing never blocks.
        hostFd = ::open(effective.hostLog.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (hostFd < 0) throw std::runtime_error("cannot open " + effective.hostLog);
    }

    std::vector<std::string> args = GameProcess::arguments(effective);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    auto argv = pointers(args);
    auto envp = pointers(env);

    int out[2];
    // Close-on-exec matters when several threads start programs at once: a child that kept another
    // run's write end would hold that run's output open after its program had ended. dup2 clears
    // the flag on the child's stdout and stderr.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    // The argument and environment arrays were built before the fork, since the child of a
    // threaded process may only make async-signal-safe calls before exec. _exit skips the test
    // program's exit handlers. Status 126 means the working folder could not be entered, 127 that
    // execve failed.
    if (pid == 0) {
        if (::chdir(options.workDir.c_str()) != 0) ::_exit(126);
        int null = ::open("/dev/null", O_RDONLY);
        if (null >= 0) ::dup2(null, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);

    GameProcess::Result result;
    std::string pending;
    bool outputOpen = true;
    bool hostOpen = hostFd >= 0;
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    // A read can end in the middle of a line, so the unfinished part waits in pending. "ab\ncd"
    // hands on "ab" and keeps "cd" until its newline comes; a last line without a newline is not
    // reported.
    auto takeHostBytes = [&](const char* data, std::size_t size) {
        pending.append(data, size);
        std::size_t start = 0;
        for (std::size_t nl; (nl = pending.find('\n', start)) != std::string::npos;
             start = nl + 1) {
            std::string line = pending.substr(start, nl - start);
            result.hostLines.push_back(line);
            // Once the kill is sent onLine is not asked again, though lines still in the pipe are
            // added to hostLines.
            if (!result.killedByUs && onLine && onLine(line)) {
                ::kill(pid, SIGKILL);
                result.killedByUs = true;
            }
        }
        pending.erase(0, start);
    };

    // Ends when stdout and stderr are closed, not when the host pipe is; what remains in that pipe
    // is read after the wait below.
    while (outputOpen) {
        pollfd fds[2] = {{out[0], POLLIN, 0}, {hostFd, POLLIN, 0}};
        // A closed host pipe is left out, or its hang-up would make every poll return at once and
        // the loop would spin.
        const int count = hostOpen ? 2 : 1;
        // Wakes at least once a second, so the deadline is also checked for a program that prints
        // nothing.
        const int ready = ::poll(fds, count, 1000);
        // After an interrupted poll both revents are still the zeros set above, so neither pipe is
        // read in that round.
        if (ready < 0 && errno != EINTR) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            // killedByUs stays false here, which tells a hung run from one stopped by onLine.
            result.output += "\n[test] killed: no end after the hang guard\n";
            break;
        }
        char buffer[65536];
        // Read only when poll reports something: a read before any writer has opened the pipe also
        // returns 0 and would be taken for the end.
        if (hostOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            const ssize_t got = ::read(hostFd, buffer, sizeof buffer);
            if (got > 0) {
                takeHostBytes(buffer, static_cast<std::size_t>(got));
            } else if (got == 0) {
                hostOpen = false;  // the writer closed its end
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            const ssize_t got = ::read(out[0], buffer, sizeof buffer);
            if (got > 0) {
                result.output.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                outputOpen = false;
            }
        }
    }
    ::close(out[0]);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (hostFd >= 0) {
        // Whatever the program wrote before it ended.
        char buffer[65536];
        for (ssize_t got; (got = ::read(hostFd, buffer, sizeof buffer)) > 0;)
            takeHostBytes(buffer, static_cast<std::size_t>(got));
        ::close(hostFd);
        ::unlink(effective.hostLog.c_str());
    }
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

}  // namespace

// The script path must match the file that watch writes. Empty options are left out altogether, so
// the program falls back to its own defaults.
std::vector<std::string> GameProcess::arguments(const Options& options) {
    std::vector<std::string> args = {
        QUILLMARK_BINARY, "--headless",
        "--seed",         "7",
        "--data-dir",     options.dataDir,
        "--script",       options.workDir + "/" + options.name + ".qms"};
    if (!options.endpoint.empty()) args.insert(args.end(), {"--endpoint", options.endpoint});
    if (!options.caFile.empty()) args.insert(args.end(), {"--ca-file", options.caFile});
    if (!options.hostLog.empty()) args.insert(args.end(), {"--host-log", options.hostLog});
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    return args;
}

GameProcess::Result GameProcess::run(const Options& options) {
    return watch(options, false, nullptr);
}

// The pipe takes the place of options.hostLog, so no log file is written at that path; the lines
// come back in hostLines.
GameProcess::Result GameProcess::runUntil(const Options& options,
                                          const std::function<bool(const std::string&)>& onLine) {
    return watch(options, true, onLine);
}
