// JSON lines for every host call and callback, flushed as they happen so a crash keeps them.
#include "desktop/HostLog.hpp"

#include <cmath>

#include <fmt/format.h>

#include "engine/Log.hpp"
#include "util/JsonString.hpp"

namespace {

std::string valueText(const qm::HostValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            return std::isfinite(v) ? fmt::format("{}", v) : "null";
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const {
            // A story text from the document can be megabytes long and the pager passes
            // it with every page it builds: the log keeps the start of it only.
            constexpr std::size_t kKept = 1024;
            if (v.size() <= kKept) return JsonString::quote(v);
            std::size_t cut = kKept;
            while (cut > 0 && (static_cast<unsigned char>(v[cut]) & 0xC0) == 0x80) --cut;
            return JsonString::quote(v.substr(0, cut) + fmt::format("… ({} bytes)", v.size()));
        }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace

HostLog::HostLog(const std::string& path, std::function<double()> clock)
    : clock_(std::move(clock)) {
    if (path.empty()) return;
    file_ = std::fopen(path.c_str(), "a");
    if (!file_) qm::Log::warning("cannot open the host log " + path, "desktop");
}

HostLog::~HostLog() {
    if (file_) std::fclose(file_);
}

std::string HostLog::callLine(double t, const std::string& name,
                              const std::vector<qm::HostValue>& args) {
    std::string list;
    for (const auto& arg : args) {
        if (!list.empty()) list += ", ";
        list += valueText(arg);
    }
    return fmt::format("{{\"t\": {:.3f}, \"call\": {}, \"args\": [{}]}}", t,
                       JsonString::quote(name), list);
}

std::string HostLog::callbackLine(double t, const std::string& name) {
    return fmt::format("{{\"t\": {:.3f}, \"callback\": {}}}", t, JsonString::quote(name));
}

void HostLog::call(const std::string& name, const std::vector<qm::HostValue>& args) {
    write(callLine(clock_ ? clock_() : 0.0, name, args));
}

void HostLog::callback(const std::string& name) {
    write(callbackLine(clock_ ? clock_() : 0.0, name));
}

std::vector<std::string> HostLog::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

void HostLog::write(std::string line) {
    std::lock_guard lock(mutex_);
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        std::fflush(file_);
    }
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeptLines) lines_.pop_front();
}
