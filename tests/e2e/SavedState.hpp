// What a run leaves behind, read the way a tester would: the settings file of the data folder
// and the host calls of the host log.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class SavedState {
public:
    using Value = std::variant<bool, int>;

    // The settings file as key → value; nullopt when it is missing or not a JSON object.
    static std::optional<std::map<std::string, Value>> readSettings(const std::string& dataDir);
    static int intValue(const std::map<std::string, Value>& settings, const std::string& key,
                        int fallback);
    static bool boolValue(const std::map<std::string, Value>& settings, const std::string& key,
                          bool fallback);

    struct HostCall {
        std::string name;               // the call, or the callback's name
        bool callback = false;          // a callback the host sent to the game
        std::vector<std::string> args;  // each argument as text (numbers in decimal)
        double t = 0;
    };
    // Parses host log lines; lines that are not whole JSON objects (a torn last line) are left
    // out.
    static std::vector<HostCall> parseHostLog(const std::vector<std::string>& lines);
    static std::vector<HostCall> readHostLog(const std::string& path);

    // The arguments of every call named `name`, in order; the first argument only.
    static std::vector<std::string> firstArgs(const std::vector<HostCall>& calls,
                                              const std::string& name);
    static int count(const std::vector<HostCall>& calls, const std::string& name);

    static std::string readFile(const std::string& path);
};
