// Asset lookup through search paths, whole-file reads, and atomic writes for saved data.
#include "engine/storage/Files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.hpp"

namespace qm {

namespace {

// Finds assets by name, reads files whole, and replaces saved files in one step. Asset reads go
// through resolve and may follow links, while saved reads go straight to the writable folder and
// refuse them; both end in readRegularFile. Writes fill a temporary beside the target and rename
// it into place, so a reader sees the old content or the new, and removeStaleTemporaries
// recognises leftovers by the same suffix.
bool isAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// "assets" and "a.png" give "assets/a.png"; a slash already there is not doubled. An empty folder
// leaves the name relative to the working directory.
std::string join(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    std::string path(folder);
    if (path.back() != '/') path += '/';
    path += name;
    return path;
}

// stat follows links, so a dangling link counts as missing, while a folder counts as existing.
bool pathExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened
// as a folder.
std::string parentFolder(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view data) {
    // write may take only part of the data, so the rest is offered again until nothing is left; a
    // signal before any byte went out just repeats the call.
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

Files::Files(std::string assetRoot, std::string writableDir)
    : assetRoot_(std::move(assetRoot)), writableDir_(std::move(writableDir)) {
    // An empty string has no last character for the slash check below, so it becomes the current
    // folder first.
    if (writableDir_.empty()) writableDir_ = "./";
    std::error_code error;
    // A relative folder would be looked up through the asset search paths like any other
    // relative name, so saved files would be written in one place and read from another.
    if (!isAbsolute(writableDir_)) {
        auto absolute = std::filesystem::absolute(writableDir_, error);
        if (!error) writableDir_ = absolute.lexically_normal().string();
        error.clear();
    }
    if (writableDir_.back() != '/') writableDir_ += '/';
    std::filesystem::create_directories(writableDir_, error);
    if (error)
        Log::error("cannot create the writable folder " + writableDir_ + ": " + error.message(),
                   "files");
}

void Files::addSearchPath(std::string path) {
    searchPaths_.push_back(std::move(path));
}

std::string Files::resolve(std::string_view name) const {
    if (name.empty()) return {};
    if (isAbsolute(name)) {
        std::string path(name);
        return pathExists(path) ? path : std::string();
    }
    std::string direct = join(assetRoot_, name);
    if (pathExists(direct)) return direct;
    for (const auto& folder : searchPaths_) {
        // A relative search path hangs off the asset root: root "/g", folder "hd" and name "a.png"
        // try "/g/hd/a.png".
        std::string base = isAbsolute(folder) ? folder : join(assetRoot_, folder);
        std::string path = join(base, name);
        if (pathExists(path)) return path;
    }
    return {};
}

std::optional<std::string> Files::read(std::string_view name) const {
    std::string path = resolve(name);
    if (path.empty()) return std::nullopt;
    std::string data;
    std::string problem;
    if (readRegularFile(path, true, data, problem) != ReadStatus::Ok) return std::nullopt;
    return data;
}

std::optional<std::string> Files::readSaved(std::string_view name) const {
    std::string data;
    std::string problem;
    const auto status = readRegularFile(writableDir_ + std::string(name), false, data, problem);
    // A missing file is an ordinary answer and stays silent; only one that is there but cannot be
    // read is logged.
    if (status == ReadStatus::Unreadable)
        Log::warning(writableDir_ + std::string(name) + " is unreadable (" + problem + ")",
                     "files");
    if (status != ReadStatus::Ok) return std::nullopt;
    return data;
}

Files::ReadStatus Files::readRegularFile(const std::string& path, bool followLink, std::string& out,
                                         std::string& problem) {
    out.clear();
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        // With O_NOFOLLOW, open reports a link at the final name as ELOOP.
        problem = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return ReadStatus::Unreadable;
    }
    struct stat info {};
    // The type is asked of the open descriptor, not the path, so the file checked is the very one
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "not a regular file";
        ::close(fd);
        return ReadStatus::Unreadable;
    }
    // The size only saves reallocations; the loop reads to the end, so a file that has grown since
    // is still read whole.
    out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            problem = std::strerror(errno);
            ::close(fd);
            // A failed read hands back no partial content.
            out.clear();
            return ReadStatus::Unreadable;
        }
        if (got == 0) break;
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadStatus::Ok;
}

bool Files::isRegularOrMissing(const std::string& path) {
    struct stat info {};
    // Only a name that truly is not there passes; other failures, such as a folder that may not be
    // searched, give false.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

int Files::removeStaleTemporaries(const std::string& folder) {
    // The suffix writeAtomically gives: ".tmp-" and the six characters mkostemp picks.
    constexpr std::string_view kMark = ".tmp-";
    constexpr std::size_t kRandom = 6;
    int removed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // At least one character must precede the suffix. "a.tmp-Ab12Cd" has 12 characters against
        // 11 for the suffix, so it passes and the mark is looked for at index 1.
        if (name.size() <= kMark.size() + kRandom) continue;
        const std::size_t mark = name.size() - kRandom - kMark.size();
        if (name.compare(mark, kMark.size(), kMark) != 0) continue;
        bool random = true;
        for (std::size_t i = name.size() - kRandom; i < name.size(); ++i)
            random = random && std::isalnum(static_cast<unsigned char>(name[i]));
        std::error_code typeError;
        // symlink_status looks at the entry itself, so a link is skipped even when it points to a
        // regular file.
        if (!random || it->symlink_status(typeError).type() != std::filesystem::file_type::regular)
            continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

// link() refuses an existing name, so an earlier kept copy can never be replaced, even by a
// second process doing the same.
std::optional<std::string> Files::moveAside(const std::string& path) {
    for (int n = 1; n < 100000; ++n) {
        std::string target = path + ".corrupt-" + std::to_string(n);
        // The new name exists before the old one goes, so the content is never without a name.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        // A taken number moves on to the next: with ".corrupt-1" present, the file becomes
        // ".corrupt-2".
        if (errno == EEXIST) continue;
        // File systems without hard links (and directories): rename, after checking the name.
        struct stat info {};
        // rename would silently replace an existing file, hence the look first; lstat also notices
        // a dangling link.
        if (::lstat(target.c_str(), &info) == 0) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        return std::nullopt;
    }
    return std::nullopt;
}

bool Files::writeAtomically(const std::string& path, std::string_view data) {
    if (path.empty()) return false;
    // A unique temporary name beside the target: the rename then stays on one file system,
    // and two writers never share a half-written temporary.
    std::string temp = path + ".tmp-XXXXXX";
    // mkostemp writes the chosen characters into temp, which the rename and the clean-up below
    // then use.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::error("cannot create a temporary file for " + path, "files");
        return false;
    }
    ::fchmod(fd, 0644);
    // The data is flushed before the rename; otherwise a power cut could leave the new name on
    // disk with its content missing.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so the descriptor is closed even after a failed write, and its own error
    // still counts.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        Log::error("cannot write " + path, "files");
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself only survives a power cut once the folder is on disk too.
    int dirFd = ::open(parentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open the folder does not fail the write, since the new content is already in
    // place under its name.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace qm
