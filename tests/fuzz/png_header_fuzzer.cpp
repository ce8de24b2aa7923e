// Fuzzes the PNG header reader: any bytes either give a size of 1 to 32768 on each side or
// are refused, without reading past the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/io/PngInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so the sanitizer sees any read past the end.
    const std::vector<uint8_t> bytes(data, data + size);
    int width = -1;
    int height = -1;
    if (engine::readPngSize(bytes.data(), bytes.size(), &width, &height)) {
        if (width < 1 || width > 32768 || height < 1 || height > 32768) {
            std::abort();
        }
    } else if (width != -1 || height != -1) {
        std::abort();  // a refusal leaves the outputs alone
    }
    return 0;
}
