/*
 * Works out text size by arithmetic and returns one solid white block, noting the arguments first
 * so that rejected text is noted too.
 */
#include "engine/backend/null/NullTextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Half the size rounded up: 15 gives 8, so three glyphs are 24 wide.
int NullTextRasterizer::glyphWidth(float pixelSize) {
    return std::max(1, static_cast<int>(std::ceil(pixelSize * 0.5f)));
}

int NullTextRasterizer::lineHeight(float pixelSize) {
    return std::max(1, static_cast<int>(std::ceil(pixelSize)));
}

int NullTextRasterizer::countGlyphs(const std::string& utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        // Bytes of the form 10xxxxxx continue a code point, so C3 A9 counts once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

PixelImage NullTextRasterizer::renderText(const std::string& fontPath, float pixelSize,
                                          const std::string& utf8) {
    m_lastFontPath = fontPath;
    m_lastText = utf8;
    ++m_calls;
    PixelImage image;
    const int glyphs = countGlyphs(utf8);
    // Written as a negation so that NaN is turned away too.
    if (glyphs == 0 || !(pixelSize > 0) || pixelSize > 4096) {
        return image;
    }
    image.width = glyphs * glyphWidth(pixelSize);
    image.height = lineHeight(pixelSize);
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    return image;
}

}  // namespace engine
