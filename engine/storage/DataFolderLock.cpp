// The data folder's lock, and the clean-up only its holder may do.
#include "engine/storage/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/storage/Files.hpp"

namespace qm {

// Claims a folder by locking a file inside it, then clears unfinished writes while no other holder
// can exist. The returned object owns the descriptor, and the lock lasts until that is closed;
// each failure after the open closes it first.
std::unique_ptr<DataFolderLock> DataFolderLock::acquire(const std::string& folder,
                                                        std::string& problem) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor and holding the
    // lock after the game ends. O_NOFOLLOW refuses a link in the file's place.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        problem = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = path + " is not a regular file";
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int why = errno;
        ::close(fd);
        problem = why == EWOULDBLOCK
                      ? "another game is using the data folder " + folder + "; quit it first"
                      : "cannot lock the data folder " + folder + ": " + std::strerror(why);
        return nullptr;
    }
    const int removed = Files::removeStaleTemporaries(folder);
    if (removed > 0)
        Log::info("removed " + std::to_string(removed) + " unfinished write(s) from " + folder,
                  "files");
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing releases the lock; the file itself stays for the next run.
DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace qm
