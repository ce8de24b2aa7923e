#include "engine/io/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<FolderLock> FolderLock::acquire(const std::string& folder, std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error != nullptr) {
            *error = text;
        }
        return nullptr;
    };
    std::string path = folder;
    path.append("/").append(kFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // The lock needs only a descriptor: a lock file that may be read but not written
        // (left by another user, or on a read-only folder) locks as well.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) {
        return fail("cannot open the lock file \"" + path + "\": " + std::strerror(errno));
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EINTR) {
            continue;
        }
        ::close(fd);
        if (err == EWOULDBLOCK) {
            return fail("another game is already using the data folder \"" + folder + "\"");
        }
        return fail("cannot lock \"" + path + "\": " + std::strerror(err));
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd, std::move(path)));
}

FolderLock::~FolderLock() {
    ::close(m_fd);
}

}  // namespace engine
