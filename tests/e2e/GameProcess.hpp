// Runs the real quillmark program headless on a script, the way a player's machine would, and
// hands back how it ended; optionally kills it at a chosen line of its host log.
#pragma once

#include <functional>
#include <string>
#include <vector>

class GameProcess {
public:
    struct Options {
        std::string dataDir;   // --data-dir
        std::string endpoint;  // --endpoint; empty: the program's default (the bundled folder)
        std::string caFile;    // --ca-file; empty: none
        std::string script;    // the script's text, written to <workDir>/<name>.qms
        std::string name = "run";
        std::string workDir;  // the program's working folder (screenshots land here)
        std::vector<std::string> extraArgs;
        std::string hostLog;  // --host-log; empty: <dataDir>/host.log
    };

    struct Result {
        bool exited = false;                 // ended by itself (else killed by a signal)
        int status = -1;                     // exit status when exited
        int signal = 0;                      // the signal that ended it otherwise
        std::string output;                  // what it wrote to stdout and stderr
        std::vector<std::string> hostLines;  // host log lines read while it ran (runUntil)
        bool killedByUs = false;
    };

    // Runs to the end (with a generous guard against a hang).
    static Result run(const Options& options);

    // Runs with the host log on a pipe that is read as the program writes it; `onLine` sees
    // each whole line and returns true to kill the program with SIGKILL right there.
    static Result runUntil(const Options& options,
                           const std::function<bool(const std::string& line)>& onLine);

    // Program path and the arguments `options` give, for messages.
    static std::vector<std::string> arguments(const Options& options);
};
