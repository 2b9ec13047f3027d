// Reads the string table once and builds image paths for the host's language.
#include "util/Localize.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"

namespace {

constexpr const char* kBaseCode = "jp";
constexpr const char* kBaseTable = "Localizable.strings";
constexpr const char* kBaseImageFolder = "image";
// Quotes are not parsed, only trimmed away together with white space.
constexpr const char* kTrimSet = " \t\v\r\n\"'";

std::function<std::string()>& languageSource() {
    static std::function<std::string()> source;
    return source;
}

std::string languageCode() {
    const auto& source = languageSource();
    return source ? source() : std::string();
}

std::map<std::string, std::string>& cache() {
    static std::map<std::string, std::string> table;
    return table;
}

// The code becomes part of a file name: anything but a plain language tag is refused, so a
// strange code can never reach outside the asset folders.
bool isPlainCode(const std::string& code) {
    if (code.empty() || code.size() > 16) return false;
    return std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

bool hasOwnTable(const std::string& code) {
    if (code == kBaseCode || !isPlainCode(code)) return false;
    return qm::Engine::get().files().exists("Localizable_" + code + ".strings");
}

}  // namespace

void Localize::setLanguageSource(std::function<std::string()> source) {
    languageSource() = std::move(source);
}

std::string Localize::trim(const std::string& text, const char* characters) {
    const auto first = text.find_first_not_of(characters);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> Localize::split(std::string text, std::string delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) delimiter = ";";
    for (auto pos = text.find(delimiter); pos != std::string::npos; pos = text.find(delimiter)) {
        if (pos != 0) pieces.push_back(trim(text.substr(0, pos), kTrimSet));
        // The delimiters the table uses are one character long.
        text.erase(0, pos + 1);
    }
    if (!text.empty()) pieces.push_back(trim(text, kTrimSet));
    return pieces;
}

std::map<std::string, std::string> Localize::parseTable(std::string_view text) {
    // Editors like to start UTF-8 files with a byte order mark; it would glue itself to the
    // first key and hide it.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    std::map<std::string, std::string> table;
    for (const auto& entry : split(std::string(text), ";")) {
        if (trim(entry, kTrimSet).empty()) continue;
        const auto parts = split(entry, "=");
        if (parts.size() < 2) continue;
        // emplace keeps an earlier definition of the same key.
        table.emplace(parts[0], parts[1]);
    }
    return table;
}

std::string Localize::tableFileFor(const std::string& code) {
    return hasOwnTable(code) ? "Localizable_" + code + ".strings" : kBaseTable;
}

std::string Localize::imageFolderFor(const std::string& code) {
    return hasOwnTable(code) ? std::string(kBaseImageFolder) + "_" + code : kBaseImageFolder;
}

std::string Localize::getString(const std::string& key) {
    auto& table = cache();
    if (table.empty()) {
        const std::string file = tableFileFor(languageCode());
        const std::string text = qm::Engine::get().files().readText(file);
        // An empty read leaves the cache empty, so the next call tries again.
        if (text.empty()) return {};
        table = parseTable(text);
        if (table.empty()) return {};
    }
    const auto it = table.find(key);
    if (it == table.end()) return {};
    std::string value = it->second;
    for (auto pos = value.find("\\n"); pos != std::string::npos; pos = value.find("\\n", pos)) {
        value.replace(pos, 2, "\n");
        pos += 1;
    }
    return value;
}

std::string Localize::getImagePath(const std::string& name) {
    return imageFolderFor(languageCode()) + "/" + name;
}

void Localize::reload() {
    cache().clear();
}

void Localize::resetForTesting() {
    reload();
}
