/*
 * Checks the first 24 bytes of a PNG and takes the width and height from fixed offsets in them.
 * The path overload fetches those bytes through resourceSource() and leaves all checks to the
 * buffer overload.
 */
#include "engine/io/PngInfo.h"

#include <cstring>

#include "engine/io/ResourceSource.h"

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kHeaderBytes = 24;  // signature, chunk length, "IHDR", width, height
// Also guarantees that both sides fit in an int.
constexpr uint32_t kMaxSide = 32768;

// Example: 00 00 02 80 gives 2 * 256 + 128 = 640.
uint32_t bigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

}  // namespace

bool readPngSize(const uint8_t* data, size_t length, int* width, int* height) {
    // The length test comes first so that neither memcmp nor the reads below pass the end of data.
    if (data == nullptr || length < kHeaderBytes || std::memcmp(data, kSignature, 8) != 0 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    const uint32_t w = bigEndian32(data + 16);
    const uint32_t h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
        return false;
    }
    if (width != nullptr) {
        *width = static_cast<int>(w);
    }
    if (height != nullptr) {
        *height = static_cast<int>(h);
    }
    return true;
}

bool readPngSize(const std::string& path, int* width, int* height) {
    const ResourceBytes header = resourceSource().read(path, kHeaderBytes);
    if (header.status != ResourceBytes::Status::Ok) {
        return false;
    }
    // A shorter file still reads as Ok, with fewer bytes, and fails the length check.
    return readPngSize(reinterpret_cast<const uint8_t*>(header.bytes.data()), header.bytes.size(),
                       width, height);
}

}  // namespace engine
