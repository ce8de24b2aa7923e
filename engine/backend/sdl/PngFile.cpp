#include "engine/backend/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

bool savePng(const PixelImage& image, const std::string& path) {
    const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < needed || path.empty()) {
        log("savePng: nothing to write to \"%s\" (%d x %d, %zu bytes)", path.c_str(), image.width,
            image.height, image.rgba.size());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log("savePng: cannot wrap the pixels: %s", SDL_GetError());
        return false;
    }
    const std::string temp = path + ".tmp";
    const bool written = IMG_SavePNG(surface, temp.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        log("savePng: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        log("savePng: cannot move the picture into \"%s\"", path.c_str());
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool loadPng(const std::string& path, PixelImage& out) {
    out = PixelImage{};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        log("loadPng: cannot read \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        log("loadPng: cannot convert \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.rgba.data() + rowBytes * static_cast<size_t>(y),
                    static_cast<const uint8_t*>(rgba->pixels) +
                        static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
