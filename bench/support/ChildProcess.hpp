// Starts a program as a fresh process and times it: until it prints its first line, and until
// it ends, with its peak resident memory.
#pragma once

#include <string>
#include <vector>

class ChildProcess {
public:
    struct Result {
        bool ok = false;              // started, printed a line when asked to, ended with status 0
        double firstLineSeconds = 0;  // from just before the start to the first line
        double totalSeconds = 0;      // from just before the start to the end
        double peakMiB = 0;           // peak resident memory of the process
        std::string firstLine;
        std::vector<std::string> lines;  // everything it printed, when asked to keep it
        int status = -1;
    };

    // `argv[0]` is the program's path. Its stdout is read by us; stderr is kept unless
    // `quiet`.
    // `keepLines` keeps every line of its stdout in `lines`.
    static Result run(const std::vector<std::string>& argv, bool quiet = true,
                      bool keepLines = false);
};
