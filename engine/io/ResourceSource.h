#pragma once
// ResourceSource: the one door through which the game's read-only resources (pictures, sounds,
// fonts, property lists) are read. By default it reads plain files; a platform installs its
// own (the SDL backend reads through SDL_RWops, which on a phone opens the app package's
// assets). Player data in the writable folder is not a resource: it is always a plain file.
//
// Paths are what FileUtils::fullPathForFilename hands out: absolute, or relative to the
// current folder (on a phone: to the package's asset root). Main thread only.

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

struct ResourceBytes {
    enum class Status { Ok, NotFound, Unreadable };
    Status status = Status::NotFound;
    std::string bytes;  // Ok: the first maxBytes bytes (or the whole resource if shorter)
    std::string error;  // otherwise: why, in a few words
};

class ResourceSource {
  public:
    virtual ~ResourceSource() = default;
    // Whether path names a resource that can be opened (a regular file, not a folder).
    virtual bool isFile(const std::string& path) const = 0;
    // Reads at most maxBytes bytes from the start of the resource.
    virtual ResourceBytes read(const std::string& path, size_t maxBytes) const = 0;
};

// Reads the file system with the C library.
class PlainFileSource final : public ResourceSource {
  public:
    bool isFile(const std::string& path) const override;
    ResourceBytes read(const std::string& path, size_t maxBytes) const override;
};

// The source in use; plain files until another is installed. nullptr puts plain files back.
const ResourceSource& resourceSource();
void setResourceSource(std::shared_ptr<const ResourceSource> source);

}  // namespace engine
