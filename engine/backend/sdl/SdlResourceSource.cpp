/*
 * Picks, for each path, between the file system and the opener by asking stat first. isFile and
 * read look at the disk themselves to sort out folders and errors, then call open for the stream,
 * and open repeats the look to choose who supplies it. openResource gives other code the same
 * choice when an SdlResourceSource is installed.
 */
#include "engine/backend/sdl/SdlResourceSource.h"

#include <SDL_error.h>
#include <SDL_rwops.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

enum class OnDisk { File, NotFile, Unknown, Error };

// Fills err only when stat fails. ENOENT and ENOTDIR mean there is no such path, which leaves it
// to the opener; other failures, such as EACCES, count as Error.
OnDisk lookOnDisk(const std::string& path, int* err) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        return S_ISREG(st.st_mode) ? OnDisk::File : OnDisk::NotFile;
    }
    *err = errno;
    return errno == ENOENT || errno == ENOTDIR ? OnDisk::Unknown : OnDisk::Error;
}

}  // namespace

SdlResourceSource::SdlResourceSource()
    : m_opener([](const std::string& path) { return SDL_RWFromFile(path.c_str(), "rb"); }) {}

SdlResourceSource::SdlResourceSource(Opener opener) : m_opener(std::move(opener)) {}

SDL_RWops* SdlResourceSource::open(const std::string& path) const {
    if (path.empty()) {
        return nullptr;
    }
    int err = 0;
    // A missing opener also ends here, since calling an empty std::function throws.
    if (lookOnDisk(path, &err) == OnDisk::File || !m_opener) {
        return SDL_RWFromFile(path.c_str(), "rb");
    }
    return m_opener(path);
}

bool SdlResourceSource::isFile(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    int err = 0;
    switch (lookOnDisk(path, &err)) {
        case OnDisk::File:
            return true;
        case OnDisk::NotFile:
        case OnDisk::Error:
            return false;
        case OnDisk::Unknown:
            break;
    }
    // Only a stream proves that the opener has this path, so one is opened and closed at once.
    SDL_RWops* stream = open(path);
    if (stream == nullptr) {
        return false;
    }
    SDL_RWclose(stream);
    return true;
}

ResourceBytes SdlResourceSource::read(const std::string& path, size_t maxBytes) const {
    ResourceBytes out;
    int err = 0;
    // An empty path skips the disk check; open then returns nullptr and the result is NotFound.
    const OnDisk disk = path.empty() ? OnDisk::Unknown : lookOnDisk(path, &err);
    if (disk == OnDisk::NotFile || disk == OnDisk::Error) {
        out.status = ResourceBytes::Status::Unreadable;
        out.error = disk == OnDisk::NotFile ? "not a regular file" : std::strerror(err);
        return out;
    }
    SDL_RWops* stream = open(path);
    if (stream == nullptr) {
        // Not on disk and not offered by SDL: not there. On disk but refused: unreadable now.
        out.status = disk == OnDisk::File ? ResourceBytes::Status::Unreadable
                                          : ResourceBytes::Status::NotFound;
        out.error = path.empty() ? "no file name" : SDL_GetError();
        return out;
    }
    const Sint64 size = SDL_RWsize(stream);
    // The size only guides the reserve: SDL gives a negative value when it is unknown, and the
    // loop below does the real counting.
    if (size > 0) {
        out.bytes.reserve(std::min(maxBytes, static_cast<size_t>(size)));
    }
    char buf[65536];
    // Each request is held to what is left of maxBytes: with 100000 allowed, full reads ask for
    // 65536 and then 34464. A longer file is cut there and still ends as Ok.
    while (out.bytes.size() < maxBytes) {
        const size_t got =
            SDL_RWread(stream, buf, 1, std::min(sizeof buf, maxBytes - out.bytes.size()));
        if (got == 0) {
            break;  // the end, or an error SDL does not tell apart from it
        }
        out.bytes.append(buf, got);
    }
    SDL_RWclose(stream);
    out.status = ResourceBytes::Status::Ok;
    return out;
}

SDL_RWops* openResource(const std::string& path) {
    if (const auto* sdl = dynamic_cast<const SdlResourceSource*>(&resourceSource())) {
        return sdl->open(path);
    }
    return SDL_RWFromFile(path.c_str(), "rb");
}

}  // namespace engine
