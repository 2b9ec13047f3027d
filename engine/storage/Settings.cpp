// The settings store: one JSON object of booleans and integers, rewritten whole on every set.
#include "engine/storage/Settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"
#include "engine/storage/SettingsWriter.hpp"

namespace qm {

Settings::Settings(std::string filePath)
    : path_(std::move(filePath)), writer_(std::make_unique<SettingsWriter>(path_)) {
    load();
}

Settings::~Settings() = default;

void Settings::flush() {
    writer_->flush();
}

// Values are typed: a key holding an integer reads as the default through getBool, and the
// other way round. Nothing converts silently between the two.
bool Settings::getBool(std::string_view key, bool defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const bool* value = std::get_if<bool>(&it->second)) return *value;
    return defaultValue;
}

int Settings::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    return defaultValue;
}

void Settings::setBool(std::string_view key, bool value) {
    if (values_.insert_or_assign(std::string(key), Value(value)).second) sortedStale_ = true;
    save();
}

void Settings::setInt(std::string_view key, int value) {
    if (values_.insert_or_assign(std::string(key), Value(value)).second) sortedStale_ = true;
    save();
}

bool Settings::contains(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Settings::load() {
    values_.clear();
    sortedStale_ = true;
    std::string text;
    std::string problem;
    // The store lives in the data folder: no link is followed and nothing but a regular file
    // is read, so a FIFO there cannot hang the start.
    const auto result = Files::readRegularFile(path_, false, text, problem);
    if (result == Files::ReadStatus::Missing) return;

    rapidjson::Document document;
    if (result == Files::ReadStatus::Ok) {
        // Iterative parsing: a file of deeply nested brackets cannot exhaust the stack.
        document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
        if (document.HasParseError()) {
            problem = rapidjson::GetParseError_En(document.GetParseError());
        } else if (!document.IsObject()) {
            problem = "not a JSON object";
        }
    }

    if (!problem.empty()) {
        auto kept = Files::moveAside(path_);
        Log::warning("settings file " + path_ + " is unreadable (" + problem + "); " +
                         (kept ? "kept as " + *kept : std::string("could not keep a copy")) +
                         ", using defaults",
                     "settings");
        return;
    }

    // Only the two kinds of value the store writes are taken; anything else is skipped.
    // Indexed rather than iterator-compared: clang warns about rapidjson's iterator operators.
    for (rapidjson::SizeType i = 0; i < document.MemberCount(); ++i) {
        auto it = document.MemberBegin() + i;
        std::string key(it->name.GetString(), it->name.GetStringLength());
        if (it->value.IsBool()) {
            values_.insert_or_assign(std::move(key), Value(it->value.GetBool()));
        } else if (it->value.IsInt()) {
            values_.insert_or_assign(std::move(key), Value(it->value.GetInt()));
        }
    }
}

void Settings::save() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // Sorted by key, so the file reads the same whatever order the values were set in.
    if (sortedStale_) {
        sorted_.clear();
        sorted_.reserve(values_.size());
        for (const auto& entry : values_) sorted_.push_back(&entry);
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const auto* a, const auto* b) { return a->first < b->first; });
        sortedStale_ = false;
    }
    for (const auto* entry : sorted_) {
        const auto& [key, value] = *entry;
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* flag = std::get_if<bool>(&value)) {
            writer.Bool(*flag);
        } else {
            writer.Int(std::get<int>(value));
        }
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    writer_->write(std::move(text));
}

}  // namespace qm
