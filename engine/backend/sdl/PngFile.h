#pragma once
// PNG files of RGBA pixel images (screenshots, test fixtures), through SDL_image.

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

// Writes image as an RGBA PNG. The picture is encoded in memory and written through a
// temporary in the same folder renamed into place (writeRegularFileAtomically), so a reader
// never sees half a picture; only a regular file at `path` is replaced: a link, a device node,
// a folder or a pipe there is refused and left as it is. False (and a log line) on failure.
[[nodiscard]] bool savePng(const PixelImage& image, const std::string& path);
// Reads any PNG into RGBA8 pixels. False (and a log line) on failure; out is then empty.
[[nodiscard]] bool loadPng(const std::string& path, PixelImage& out);

}  // namespace engine
