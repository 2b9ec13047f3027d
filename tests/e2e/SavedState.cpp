// Reads the settings file and the host log with RapidJSON.
#include "SavedState.hpp"

#include <fstream>
#include <sstream>

#include <rapidjson/document.h>

#include "fmt/format.h"

// A file that can't be opened gives an empty string, the same as an empty file. A caller that must
// tell the two apart has to check for itself; readHostLog doesn't, so a log that was never written
// reads as no calls.
std::string SavedState::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::map<std::string, SavedState::Value>> SavedState::readSettings(
    const std::string& dataDir) {
    std::ifstream probe(dataDir + "/settings.json");
    if (!probe) return std::nullopt;
    const std::string text = readFile(dataDir + "/settings.json");
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    // An empty file ends here too, since RapidJSON reports empty text as a parse error.
    if (document.HasParseError() || !document.IsObject()) return std::nullopt;
    std::map<std::string, Value> values;
    for (rapidjson::SizeType i = 0; i < document.MemberCount(); ++i) {
        auto it = document.MemberBegin() + i;
        const std::string key(it->name.GetString(), it->name.GetStringLength());
        // Just booleans and numbers that fit a 32-bit int are kept. Strings, nulls, nested values
        // and numbers such as 1.0 are left out, so looking one up later gives the fallback, as if
        // the key were absent.
        if (it->value.IsBool()) values[key] = it->value.GetBool();
        if (it->value.IsInt()) values[key] = it->value.GetInt();
    }
    return values;
}

// The stored type must match: a key holding true gives the fallback here, not 1. Pass a fallback
// that differs from the expected value, otherwise a missing key looks like a correct one.
int SavedState::intValue(const std::map<std::string, Value>& settings, const std::string& key,
                         int fallback) {
    auto it = settings.find(key);
    if (it == settings.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

bool SavedState::boolValue(const std::map<std::string, Value>& settings, const std::string& key,
                           bool fallback) {
    auto it = settings.find(key);
    if (it == settings.end() || !std::holds_alternative<bool>(it->second)) return fallback;
    return std::get<bool>(it->second);
}

// Calls come out in the order of their lines, which is what lets the tests compare whole sequences
// and not just totals.
std::vector<SavedState::HostCall> SavedState::parseHostLog(const std::vector<std::string>& lines) {
    std::vector<HostCall> calls;
    for (const auto& line : lines) {
        rapidjson::Document document;
        document.Parse(line.data(), line.size());
        if (document.HasParseError() || !document.IsObject()) continue;
        HostCall call;
        if (document.HasMember("t") && document["t"].IsNumber()) call.t = document["t"].GetDouble();
        // The callback name is tried first, so a line carrying both names counts as a callback.
        if (document.HasMember("callback") && document["callback"].IsString()) {
            call.callback = true;
            call.name = document["callback"].GetString();
        } else if (document.HasMember("call") && document["call"].IsString()) {
            call.name = document["call"].GetString();
        } else {
            // An object with neither name is dropped, even when it has a time or arguments.
            continue;
        }
        if (document.HasMember("args") && document["args"].IsArray()) {
            for (const auto& arg : document["args"].GetArray()) {
                if (arg.IsString()) {
                    call.args.emplace_back(arg.GetString(), arg.GetStringLength());
                } else if (arg.IsInt()) {
                    // Int is tested before the general number case, so 3 becomes "3"; fractions
                    // and numbers too big for an int are formatted as doubles.
                    call.args.push_back(std::to_string(arg.GetInt()));
                } else if (arg.IsNumber()) {
                    call.args.push_back(fmt::format("{}", arg.GetDouble()));
                } else if (arg.IsBool()) {
                    call.args.push_back(arg.GetBool() ? "true" : "false");
                } else {
                    // Null, an array or an object becomes an empty string, so later arguments keep
                    // their positions: ["a", null, 3] gives "a", "", "3".
                    call.args.emplace_back();
                }
            }
        }
        calls.push_back(std::move(call));
    }
    return calls;
}

std::vector<SavedState::HostCall> SavedState::readHostLog(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream text(readFile(path));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return parseHostLog(lines);
}

// A call without arguments adds an empty string, so the result has one entry for each matching
// call. Callbacks of the same name are skipped.
std::vector<std::string> SavedState::firstArgs(const std::vector<HostCall>& calls,
                                               const std::string& name) {
    std::vector<std::string> out;
    for (const auto& call : calls)
        if (call.name == name && !call.callback)
            out.push_back(call.args.empty() ? "" : call.args[0]);
    return out;
}

// Matches by name alone, so callbacks are counted here although firstArgs skips them.
int SavedState::count(const std::vector<HostCall>& calls, const std::string& name) {
    int n = 0;
    for (const auto& call : calls)
        if (call.name == name) ++n;
    return n;
}
