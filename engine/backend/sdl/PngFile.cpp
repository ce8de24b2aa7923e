/*
 * Converts between PixelImage and PNG through SDL surfaces and SDL_image. savePng() wraps the
 * caller's pixels in a surface and has the encoder write through a hand-filled SDL_RWops, whose
 * callbacks reach their MemorySink through hidden.unknown.data1; the bytes go on to the file
 * writer only after the encoder has succeeded. loadPng() goes the other way and packs the
 * converted surface into rows without padding.
 */
#include "engine/backend/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

// An SDL stream that appends everything written to a byte string, so a picture is encoded in
// memory and reaches the disk in one atomic write.
struct MemorySink {
    std::string bytes;
};

// Returns the number of objects, not bytes, as SDL expects of a write callback: size 4 and count
// 10 append 40 bytes and return 10.
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* sink = static_cast<MemorySink*>(rw->hidden.unknown.data1);
    sink->bytes.append(static_cast<const char*>(data), size * count);
    return count;
}

Sint64 sinkSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<MemorySink*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // Only "where am I" is answered: the stream is append-only.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? sinkSize(rw) : -1;
}

size_t sinkRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}

// Frees only the SDL_RWops. The MemorySink is a local of savePng(), so its bytes are still there
// after the encoder closes the stream.
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool savePng(const PixelImage& image, const std::string& path) {
    const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // The sign tests come first, so a needed value computed from a negative size decides nothing.
    // A 2 x 3 picture needs 24 bytes; a longer buffer is accepted.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() < needed || path.empty()) {
        logWarning("savePng: nothing to write to \"%s\" (%d x %d, %zu bytes)", path.c_str(),
                   image.width, image.height, image.rgba.size());
        return false;
    }
    // The surface borrows the pixels instead of copying them, so image must stay alive until
    // SDL_FreeSurface().
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        logWarning("savePng: cannot wrap the pixels: %s", SDL_GetError());
        return false;
    }
    MemorySink sink;
    SDL_RWops* rw = SDL_AllocRW();
    bool encoded = false;
    if (rw != nullptr) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = sinkSize;
        rw->seek = sinkSeek;
        rw->read = sinkRead;
        rw->write = sinkWrite;
        rw->close = sinkClose;
        rw->hidden.unknown.data1 = &sink;
        encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;  // closes rw
    }
    SDL_FreeSurface(surface);
    if (!encoded) {
        logWarning("savePng: cannot encode the picture for \"%s\": %s", path.c_str(),
                   IMG_GetError());
        return false;
    }
    return writeRegularFileAtomically(path, sink.bytes);
}

bool loadPng(const std::string& path, PixelImage& out) {
    out = PixelImage{};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        logWarning("loadPng: cannot read \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        logWarning("loadPng: cannot convert \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // SDL may pad surface rows, so pitch can be larger than rowBytes; one memcpy of the whole
    // block would then shift every row after the first.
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
