// Asset lookup through search paths, whole-file reads, and the writable directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Files {
public:
    Files(std::string assetRoot, std::string writableDir);

    // Search paths are folders relative to the asset root (or absolute), tried in order after
    // the asset root itself.
    void addSearchPath(std::string path);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }
    const std::string& assetRoot() const { return assetRoot_; }

    // The full path of the first existing file `name` names: an absolute path as it is, else
    // the asset root, then each search path in order. Empty when nothing exists.
    std::string resolve(std::string_view name) const;
    bool exists(std::string_view name) const { return !resolve(name).empty(); }

    // Whole file as bytes; nullopt when it cannot be found or read, or is not a regular file.
    std::optional<std::string> read(std::string_view name) const;
    // A file of the writable folder: not found through the search paths, and a link there is
    // not followed. Nullopt when missing or unreadable.
    std::optional<std::string> readSaved(std::string_view name) const;
    // Whole file, or "" when missing (what the game's loaders want).
    std::string readText(std::string_view name) const { return read(name).value_or(""); }

    // Ends with '/'; made when missing.
    const std::string& writableDir() const { return writableDir_; }

    // Writes through a temporary file, flushes it to disk and renames it over `path`.
    static bool writeAtomically(const std::string& path, std::string_view data);

    enum class ReadStatus { Ok, Missing, Unreadable };
    // Reads a whole regular file. The open never blocks (a FIFO in its place would wait
    // forever for a writer); anything but a regular file, and with `followLink` false a
    // symbolic link, is Unreadable, with the reason in `problem`.
    static ReadStatus readRegularFile(const std::string& path, bool followLink, std::string& out,
                                      std::string& problem);
    // True when nothing is at `path` or a regular file is (a link is not followed).
    static bool isRegularOrMissing(const std::string& path);
    // Removes the temporaries that writes killed before their rename left in `folder`
    // ("<name>.tmp-XXXXXX", regular files only); returns how many. Only for the holder of the
    // folder's lock: another live writer's temporary looks the same.
    static int removeStaleTemporaries(const std::string& folder);
    // Moves a bad file (or whatever sits in a file's place) to the first free
    // "<path>.corrupt-<n>" and returns that name; never replaces an earlier kept copy.
    static std::optional<std::string> moveAside(const std::string& path);

private:
    std::string assetRoot_;
    std::string writableDir_;
    std::vector<std::string> searchPaths_;
};

}  // namespace qm
