// JSON lines for every host call and callback, flushed as they happen so a crash keeps them.
#include "desktop/HostLog.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/Log.hpp"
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

HostLog::HostLog(const std::string& path, std::function<double()> clock, FileOptions options)
    : clock_(std::move(clock)), path_(path), fileOptions_(options) {
    if (path_.empty()) return;
    if (!open()) return;
    if (rotates_ && fileBytes_ >= fileOptions_.maxBytes) rotate();
}

HostLog::~HostLog() {
    if (fd_ >= 0) ::close(fd_);
}

bool HostLog::open() {
    int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (fileOptions_.inDataFolder) flags |= O_NOFOLLOW;
    const int fd = ::open(path_.c_str(), flags, 0644);
    if (fd < 0) {
        qm::Log::warning("cannot open the host log " + path_ + " (" + std::strerror(errno) +
                             "); keeping it in memory",
                         "desktop");
        return false;
    }
    struct stat info {};
    const bool statted = ::fstat(fd, &info) == 0;
    const bool regular = statted && S_ISREG(info.st_mode);
    if (!statted || (!regular && fileOptions_.inDataFolder)) {
        ::close(fd);
        qm::Log::warning("the host log " + path_ + " is not a regular file; keeping it in memory",
                         "desktop");
        return false;
    }
    // Opened; from here on a line is written whole, even to a pipe that is briefly full.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    rotates_ = regular;
    fileBytes_ = regular ? static_cast<std::size_t>(info.st_size) : 0;
    return true;
}

void HostLog::rotate() {
    ::close(fd_);
    fd_ = -1;
    const std::string older = path_ + ".1";
    const bool moved = ::rename(path_.c_str(), older.c_str()) == 0;
    if (!open()) return;
    if (!moved) {
        // Said once: the file then simply grows, rather than a warning on every line.
        qm::Log::warning("cannot move the host log aside to " + older + "; it will grow",
                         "desktop");
        rotates_ = false;
    }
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
    if (fd_ >= 0) {
        std::string whole = line + '\n';
        if (rotates_ && fileBytes_ > 0 && fileBytes_ + whole.size() > fileOptions_.maxBytes)
            rotate();
        // One write per line, so a crash or a kill keeps every line before it whole.
        std::string_view rest = whole;
        while (fd_ >= 0 && !rest.empty()) {
            const ssize_t wrote = ::write(fd_, rest.data(), rest.size());
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(wrote));
            fileBytes_ += static_cast<std::size_t>(wrote);
        }
    }
    lines_.push_back(std::move(line));
    if (lines_.size() > kKeptLines) lines_.pop_front();
}
