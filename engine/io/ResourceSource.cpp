/*
 * Holds the one shared resource source and the default that reads plain files. Callers get it from
 * resourceSource(), and setResourceSource() swaps it for all later calls.
 */
#include "engine/io/ResourceSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Built on first use, so it is ready even during static initialization.
std::shared_ptr<const ResourceSource>& slot() {
    static std::shared_ptr<const ResourceSource> source = std::make_shared<PlainFileSource>();
    return source;
}

}  // namespace

bool PlainFileSource::isFile(const std::string& path) const {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ResourceBytes PlainFileSource::read(const std::string& path, size_t maxBytes) const {
    ResourceBytes out;
    // O_NONBLOCK keeps a named pipe from blocking the open; the S_ISREG check then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        out.status =
            err == ENOENT ? ResourceBytes::Status::NotFound : ResourceBytes::Status::Unreadable;
        out.error = std::strerror(err);
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        out.status = ResourceBytes::Status::Unreadable;
        out.error = "not a regular file";
        ::close(fd);
        return out;
    }
    // maxBytes may be far larger than the file, so the smaller of the two is reserved.
    out.bytes.reserve(std::min(maxBytes, static_cast<size_t>(st.st_size)));
    char buf[65536];
    while (out.bytes.size() < maxBytes) {
        const ssize_t n = ::read(fd, buf, std::min(sizeof buf, maxBytes - out.bytes.size()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            out.status = ResourceBytes::Status::Unreadable;
            out.error = std::strerror(errno);
            // Drops what was already read, so a failed read carries no partial data.
            out.bytes.clear();
            ::close(fd);
            return out;
        }
        if (n == 0) {
            break;
        }
        out.bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out.status = ResourceBytes::Status::Ok;
    return out;
}

const ResourceSource& resourceSource() {
    return *slot();
}

// References obtained earlier from resourceSource() may dangle after this, since the slot gives up
// its share of the old source.
void setResourceSource(std::shared_ptr<const ResourceSource> source) {
    slot() = source ? std::move(source) : std::make_shared<PlainFileSource>();
}

}  // namespace engine
