// Key-value settings store: booleans and integers, kept in one JSON file that every set
// replaces atomically, so a crash or a kill can never leave it torn.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

class Settings {
public:
    // Loads `filePath` (normally <writable dir>/settings.json). A file that cannot be read or
    // parsed is moved aside to "<file>.corrupt-<n>" with one log line and reads as defaults.
    explicit Settings(std::string filePath);

    bool getBool(std::string_view key, bool defaultValue) const;
    int getInt(std::string_view key, int defaultValue) const;
    // Each set writes the whole store to disk (temp file, fsync, rename) before returning.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);

    bool contains(std::string_view key) const;
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<bool, int>;
    void load();
    void save() const;

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace qm
