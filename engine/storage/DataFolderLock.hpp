// One game per data folder: an exclusive lock on a file in it, held for the process's life.
#pragma once

#include <memory>
#include <string>

namespace qm {

class DataFolderLock {
public:
    // Takes the lock on `folder` (made when missing) without waiting. Null when another
    // process holds it or the lock file cannot be made, with the reason in `problem`; the
    // folder is then left as it was. Once held, leftovers of writes killed before their
    // rename are removed: no other game can be writing them.
    static std::unique_ptr<DataFolderLock> acquire(const std::string& folder, std::string& problem);
    // The kernel releases the lock when the process dies, however it dies.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static constexpr const char* kFileName = "quillmark.lock";

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace qm
