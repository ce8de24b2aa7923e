/*
 * Turns UTF-8 text into a tightly packed RGBA image. renderText rounds and clamps the size, takes
 * the font from the cache behind font(), lets SDL_ttf draw a surface, converts it to one byte
 * order and copies the rows out. A failure at any of these steps returns the image as it was
 * constructed.
 */
#include "engine/backend/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/SdlResourceSource.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
// Sizes outside this range are clamped: a zero or negative size is a caller's slip, a huge one
// would allocate glyph caches of hundreds of megabytes.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
}  // namespace

SdlTextRasterizer::~SdlTextRasterizer() {
    // TTF_CloseFont must not run after TTF_Quit, so in that case the stored pointers are simply
    // dropped.
    if (TTF_WasInit() == 0) {
        return;  // fonts died with the library
    }
    for (auto& entry : m_fonts) {
        TTF_CloseFont(entry.second);
    }
}

TTF_Font* SdlTextRasterizer::font(const std::string& path, int pixelSize) {
    const auto key = std::make_pair(path, pixelSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) {
        return it->second;
    }
    if (TTF_WasInit() == 0) {
        if (m_reportedFailures.insert("").second) {
            logWarning("SdlTextRasterizer: SDL_ttf is not initialised; text stays empty");
        }
        return nullptr;
    }
    // The 1 hands the stream to SDL_ttf, which closes it together with the font, or at once if
    // opening fails. Closing it here as well would free it twice.
    TTF_Font* opened = TTF_OpenFontRW(openResource(path), 1, pixelSize);
    if (opened == nullptr) {
        // Failures are remembered by path alone, so the same file at another size stays quiet. The
        // failure itself is not cached: each call tries to open the font again.
        if (m_reportedFailures.insert(path).second) {
            logWarning("SdlTextRasterizer: cannot open font \"%s\": %s", path.c_str(),
                       TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    m_fonts.emplace(key, opened);
    return opened;
}

PixelImage SdlTextRasterizer::renderText(const std::string& fontPath, float pixelSize,
                                         const std::string& utf8) {
    PixelImage image;
    if (utf8.empty() || fontPath.empty() || !std::isfinite(pixelSize)) {
        return image;
    }
    // 12.5 becomes 13, 0.3 becomes 1 and 9000 becomes 512. The whole size is part of the cache
    // key, so 12.6 and 13.2 share one font.
    const int size =
        std::clamp(static_cast<int>(std::lround(pixelSize)), kMinPixelSize, kMaxPixelSize);
    TTF_Font* f = font(fontPath, size);
    if (f == nullptr) {
        return image;
    }
    const SDL_Color white{255, 255, 255, 255};
    // Wrapping at width 0 breaks lines only at "\n".
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), white, 0);
    if (rendered == nullptr) {
        logWarning("SdlTextRasterizer: cannot render \"%s\": %s", utf8.c_str(), TTF_GetError());
        return image;
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        logWarning("SdlTextRasterizer: cannot convert text pixels: %s", SDL_GetError());
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    image.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied singly because the surface's pitch may be wider than width * 4, while the
    // image has no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<size_t>(y),
                    src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
