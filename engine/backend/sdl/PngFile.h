#pragma once
// PNG files of RGBA pixel images (screenshots, test fixtures), through SDL_image.

#include <string>

#include "engine/backend/Backend.h"

namespace engine {

// Writes image as an RGBA PNG. The file is written under a temporary name and renamed into
// place, so a reader never sees half a picture. False (and a log line) on failure.
[[nodiscard]] bool savePng(const PixelImage& image, const std::string& path);
// Reads any PNG into RGBA8 pixels. False (and a log line) on failure; out is then empty.
[[nodiscard]] bool loadPng(const std::string& path, PixelImage& out);

}  // namespace engine
