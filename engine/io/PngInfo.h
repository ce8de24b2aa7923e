#pragma once
// Reads the pixel size of a PNG file from its header (signature + IHDR) without decoding it, so
// textures know their size even without a render device.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// True and the size when path starts like a PNG with a sane size (1..32768 per side).
bool readPngSize(const std::string& path, int* width, int* height);
bool readPngSize(const uint8_t* data, size_t length, int* width, int* height);

}  // namespace engine
