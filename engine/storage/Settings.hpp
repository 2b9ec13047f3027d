// Key-value settings store: booleans and integers, kept in one JSON file that every set
// replaces atomically, so a crash or a kill can never leave it torn. The file is written on a
// thread of its own; `flush` waits for it, and the engine flushes before anything is shown
// (a frame, a host call), so a kill never loses a change the player has seen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qm {

class SettingsWriter;

class Settings {
public:
    // Loads `filePath` (normally <writable dir>/settings.json). A file that cannot be read or
    // parsed is moved aside to "<file>.corrupt-<n>" with one log line and reads as defaults.
    explicit Settings(std::string filePath);
    // Writes what is still pending first.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool getBool(std::string_view key, bool defaultValue) const;
    int getInt(std::string_view key, int defaultValue) const;
    // Each set hands the whole store to the writer (temp file, fsync, rename); it is on disk
    // once `flush` has returned.
    void setBool(std::string_view key, bool value);
    void setInt(std::string_view key, int value);
    // Waits until every set so far is on disk.
    void flush();

    bool contains(std::string_view key) const;
    const std::string& filePath() const { return path_; }

private:
    using Value = std::variant<bool, int>;
    void load();
    void save() const;

    std::string path_;
    std::unique_ptr<SettingsWriter> writer_;
    // Looked up by string views without making a string: the stage list asks for every
    // section's status, so a lookup must not cost more with a bigger store.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
    // The entries in key order for writing, sorted again only when a key is added: most sets
    // change a value, and sorting a big store on every write would cost more than the write.
    mutable std::vector<const std::pair<const std::string, Value>*> sorted_;
    mutable bool sortedStale_ = true;
};

}  // namespace qm
