// Localized texts by key from the language's string table, and the language's image folder.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Game thread. The language is the code the host reports; "jp" is the base language.
class Localize {
public:
    // Where the language code comes from; asked whenever a table or folder is chosen. The
    // start-up points it at the host. Unset, the code is "" and the base language is used.
    static void setLanguageSource(std::function<std::string()> source);

    // The value for `key` with each backslash-n turned into a line feed; "" when the key or
    // the whole table is missing. The table is read once, at the first call that finds one.
    static std::string getString(const std::string& key);
    // "image/" or "image_<code>/" followed by `name`; placeholders in `name` are kept for the
    // caller to fill. Rebuilt on every call.
    static std::string getImagePath(const std::string& name);

    // The table grammar: `"key" = "value";` entries, first definition of a key wins.
    static std::map<std::string, std::string> parseTable(std::string_view text);
    // Pieces between delimiters, each trimmed; no empty piece for leading or doubled
    // delimiters.
    static std::vector<std::string> split(std::string text, std::string delimiter);
    static std::string trim(const std::string& text, const char* characters);

    // The string table file and image folder used for a language code. A code without a
    // table of its own gets the base ones, so the game never runs without texts.
    static std::string tableFileFor(const std::string& code);
    static std::string imageFolderFor(const std::string& code);

    // Drops the cached table, so the next lookup reads the file again (an author's edit).
    static void reload();
    // Drops the cached table (tests only).
    static void resetForTesting();
};
