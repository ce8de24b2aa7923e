#pragma once
// One process per data folder.
//
// FolderLock::acquire takes an exclusive advisory lock (flock) on "<folder>/<kFileName>" and
// holds it for the life of the object, normally the life of the process. The kernel drops it
// when the process ends however it ends (a kill included), so a stale lock file never blocks
// the next start. A lock file that can be read but not written locks as well (the lock needs
// only a descriptor). A second acquire on the same folder, from any process, fails at once: two
// games on one folder would delete each other's in-flight temporaries and lose saves.

#include <memory>
#include <string>

namespace engine {

class FolderLock {
  public:
    static constexpr const char* kFileName = "quorrel.lock";

    // The lock, or null and *error (one line naming the folder) when another process holds it
    // or the lock file cannot be made.
    static std::unique_ptr<FolderLock> acquire(const std::string& folder, std::string* error);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    const std::string& path() const { return m_path; }

  private:
    FolderLock(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd;
    std::string m_path;
};

}  // namespace engine
