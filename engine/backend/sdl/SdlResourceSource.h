#pragma once
// SdlResourceSource: the game's resources read through SDL_RWops wherever the SDL backend runs.
// On a phone SDL_RWFromFile opens a relative path from the app package's assets and an
// absolute one from the file system; on the desktop both are plain files. The SDL backend
// installs one for its lifetime (see ResourceSource.h), and its pictures, sounds and fonts are
// opened through the same door (openResource).
//
// A path that names something in the file system answers for itself (a folder is not a
// file; a file is read with SDL_RWFromFile); only a path the file system does not know is
// asked of the opener (SDL's package assets by default, or whatever a test serves).

#include <functional>
#include <string>

#include "engine/io/ResourceSource.h"

struct SDL_RWops;

namespace engine {

class SdlResourceSource final : public ResourceSource {
  public:
    // Opens a path the file system does not know; nullptr (and SDL_GetError) when it cannot.
    using Opener = std::function<SDL_RWops*(const std::string& path)>;

    SdlResourceSource();  // SDL_RWFromFile
    explicit SdlResourceSource(Opener opener);

    bool isFile(const std::string& path) const override;
    ResourceBytes read(const std::string& path, size_t maxBytes) const override;
    // A stream the caller closes, or nullptr.
    SDL_RWops* open(const std::string& path) const;

  private:
    Opener m_opener;
};

// A stream for path from the installed source when it is an SdlResourceSource, else from
// SDL_RWFromFile; nullptr (and SDL_GetError) when it cannot be opened. The caller closes it.
SDL_RWops* openResource(const std::string& path);

}  // namespace engine
