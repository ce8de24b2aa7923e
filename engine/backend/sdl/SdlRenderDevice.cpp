#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool readBack)
    : m_renderer(renderer), m_readBack(readBack) {
    SDL_RendererInfo info{};
    if (m_renderer != nullptr && SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (m_renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& entry : m_textures) {
        SDL_DestroyTexture(entry.second.texture);
    }
    m_textures.clear();
    if (m_target != nullptr) {
        SDL_DestroyTexture(m_target);
    }
}

namespace {
bool surfaceIsOpaque(SDL_Surface* surface) {
    if (SDL_HasColorKey(surface) == SDL_TRUE) {
        return false;
    }
    const SDL_PixelFormat* format = surface->format;
    if (format->Amask == 0) {
        return format->palette == nullptr;
    }
    if (format->BytesPerPixel != 4) {
        return false;
    }
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const uint8_t*>(surface->pixels) +
            static_cast<size_t>(surface->pitch) * static_cast<size_t>(y));
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & format->Amask) != format->Amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

bool imageIsOpaque(const PixelImage& image) {
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}
}  // namespace

TextureHandle SdlRenderDevice::adopt(SDL_Texture* texture, bool opaque) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureHandle handle = m_nextHandle++;
    if (m_nextHandle == kNoTexture) {
        m_nextHandle = 1;
    }
    m_textures[handle] = Entry{texture, opaque, true};
    return handle;
}

TextureHandle SdlRenderDevice::loadTexture(const std::string& path, int* width, int* height) {
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
    if (m_renderer == nullptr || path.empty()) {
        log("SdlRenderDevice: cannot load texture \"%s\": no renderer or no path", path.c_str());
        return kNoTexture;
    }
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        log("SdlRenderDevice: cannot load texture \"%s\": %s", path.c_str(), IMG_GetError());
        return kNoTexture;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int w = surface->w;
    const int h = surface->h;
    const bool opaque = surfaceIsOpaque(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        log("SdlRenderDevice: cannot create texture for \"%s\": %s", path.c_str(), SDL_GetError());
        return kNoTexture;
    }
    if (width != nullptr) {
        *width = w;
    }
    if (height != nullptr) {
        *height = h;
    }
    return adopt(texture, opaque);
}

TextureHandle SdlRenderDevice::createTexture(const PixelImage& image) {
    const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (m_renderer == nullptr || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < needed) {
        log("SdlRenderDevice: cannot create a %d x %d texture from %zu bytes", image.width,
            image.height, image.rgba.size());
        return kNoTexture;
    }
    // ARGB8888 is the format SDL's blitters blend fastest (and every renderer takes it).
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) {
        log("SdlRenderDevice: cannot create a %d x %d texture: %s", image.width, image.height,
            SDL_GetError());
        return kNoTexture;
    }
    m_convert.resize(needed);
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, m_convert.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, m_convert.data(), image.width * 4);
    return adopt(texture, imageIsOpaque(image));
}

void SdlRenderDevice::destroyTexture(TextureHandle texture) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) {
        return;
    }
    SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
}

void SdlRenderDevice::setTextureFilter(TextureHandle texture, TextureFilter filter) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) {
        return;
    }
    SDL_SetTextureScaleMode(it->second.texture, filter == TextureFilter::Nearest
                                                    ? SDL_ScaleModeNearest
                                                    : SDL_ScaleModeLinear);
}

bool SdlRenderDevice::ensureTarget() {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        return false;
    }
    m_frameWidth = w;
    m_frameHeight = h;
    if (m_software || !m_readBack) {
        return false;  // the window's own surface keeps the frame, or no one will read it
    }
    if (m_target != nullptr && w == m_targetWidth && h == m_targetHeight) {
        return true;
    }
    if (m_target != nullptr) {
        SDL_DestroyTexture(m_target);
        m_target = nullptr;
        m_haveFrame = false;
    }
    if (SDL_RenderTargetSupported(m_renderer) != SDL_TRUE) {
        return false;
    }
    m_target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (m_target == nullptr) {
        log("SdlRenderDevice: no frame target (%s); drawing straight to the window",
            SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(m_target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_target, SDL_ScaleModeNearest);
    m_targetWidth = w;
    m_targetHeight = h;
    return true;
}

void SdlRenderDevice::beginFrame(uint8_t r, uint8_t g, uint8_t b) {
    if (m_renderer == nullptr) {
        return;
    }
    const bool target = ensureTarget();
    SDL_SetRenderTarget(m_renderer, target ? m_target : nullptr);
    SDL_SetRenderDrawColor(m_renderer, r, g, b, 255);
    SDL_RenderClear(m_renderer);
    m_inFrame = true;
}

namespace {
// Rewrites two triangles that share an edge and together form a parallelogram into the same
// parallelogram given around its outline as (p0 p1 p2, p0 p2 p3), with the diagonal p0-p2
// chosen as below. False (out untouched) when they do not form one.
bool arrangePair(const RenderVertex* v, int vertexCount, const int* in, int* out) {
    for (int i = 0; i < 6; ++i) {
        if (in[i] < 0 || in[i] >= vertexCount) {
            return false;
        }
    }
    // Find the vertex of the first triangle that the second does not use.
    int unique1 = -1;
    int shared[2];
    int sharedCount = 0;
    for (int i = 0; i < 3; ++i) {
        const int a = in[i];
        const bool inSecond = a == in[3] || a == in[4] || a == in[5];
        if (inSecond) {
            if (sharedCount == 2) {
                return false;
            }
            shared[sharedCount++] = a;
        } else {
            if (unique1 >= 0) {
                return false;
            }
            unique1 = a;
        }
    }
    if (sharedCount != 2 || unique1 < 0) {
        return false;
    }
    int unique2 = -1;
    for (int i = 3; i < 6; ++i) {
        if (in[i] != shared[0] && in[i] != shared[1]) {
            unique2 = in[i];
        }
    }
    if (unique2 < 0 || unique2 == unique1) {
        return false;
    }
    // A parallelogram: the diagonals share their midpoint.
    const RenderVertex& p = v[unique1];
    const RenderVertex& q = v[unique2];
    const RenderVertex& s = v[shared[0]];
    const RenderVertex& t = v[shared[1]];
    constexpr float kEps = 1e-3f;
    if (std::fabs(p.x + q.x - s.x - t.x) > kEps || std::fabs(p.y + q.y - s.y - t.y) > kEps) {
        return false;
    }
    // SDL blits an axis-aligned pair as a rectangle when it comes as (p0 p1 p2, p0 p2 p3)
    // around the outline with p0 and p2 the top-left and bottom-right corners; it then takes
    // the texture axes to follow the screen axes (mirroring is fine). A picture turned by a
    // quarter turn breaks that, so it gets the other diagonal, which SDL draws as triangles.
    auto edgeKeepsTextureAxis = [&](const RenderVertex& a, const RenderVertex& b) {
        const bool horizontal = std::fabs(a.y - b.y) <= kEps;
        const bool vertical = std::fabs(a.x - b.x) <= kEps;
        return (!horizontal || std::fabs(a.v - b.v) <= 1e-6f) &&
               (!vertical || std::fabs(a.u - b.u) <= 1e-6f);
    };
    const bool blitSafe = edgeKeepsTextureAxis(p, s) && edgeKeepsTextureAxis(s, q);
    const float uniqueMin = std::min(p.x + p.y, q.x + q.y);
    const float sharedMin = std::min(s.x + s.y, t.x + t.y);
    const bool topLeftIsUnique = uniqueMin <= sharedMin;
    // Outline: unique1, shared0, unique2, shared1.
    const int outline[4] = {unique1, shared[0], unique2, shared[1]};
    const int start = (blitSafe == topLeftIsUnique) ? 0 : 1;
    const int p0 = outline[start];
    const int p1 = outline[start + 1];
    const int p2 = outline[start + 2];
    const int p3 = outline[(start + 3) % 4];
    out[0] = p0;
    out[1] = p1;
    out[2] = p2;
    out[3] = p0;
    out[4] = p2;
    out[5] = p3;
    return true;
}
}  // namespace

const int* SdlRenderDevice::arrangeQuads(const RenderVertex* vertices, int vertexCount,
                                         const int* indices, int indexCount) {
    if (!m_software || indices == nullptr || indexCount < 6 || indexCount % 6 != 0) {
        return indices;
    }
    m_arranged.resize(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; i += 6) {
        if (!arrangePair(vertices, vertexCount, indices + i, m_arranged.data() + i)) {
            std::memcpy(m_arranged.data() + i, indices + i, 6 * sizeof(int));
        }
    }
    return m_arranged.data();
}

void SdlRenderDevice::drawTriangles(TextureHandle texture, const RenderVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
    if (m_renderer == nullptr || vertices == nullptr || vertexCount <= 0) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != kNoTexture) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) {
            return;  // a texture of another device or one already destroyed: nothing to draw
        }
        Entry& entry = it->second;
        sdlTexture = entry.texture;
        bool blend = !entry.opaque;
        for (int i = 0; i < vertexCount && !blend; ++i) {
            blend = vertices[i].a != 255;
        }
        if (blend != entry.blending) {
            SDL_SetTextureBlendMode(sdlTexture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            entry.blending = blend;
        }
    }
    static_assert(sizeof(SDL_Color) == 4, "RenderVertex colours are four bytes r, g, b, a");
    constexpr int kStride = static_cast<int>(sizeof(RenderVertex));
    indices = arrangeQuads(vertices, vertexCount, indices, indexCount);
    const int result = SDL_RenderGeometryRaw(
        m_renderer, sdlTexture, &vertices[0].x, kStride,
        reinterpret_cast<const SDL_Color*>(&vertices[0].r), kStride, &vertices[0].u, kStride,
        vertexCount, indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0,
        indexCount > 0 ? static_cast<int>(sizeof(int)) : 0);
    if (result != 0) {
        log("SdlRenderDevice: drawTriangles refused: %s", SDL_GetError());
    }
}

void SdlRenderDevice::endFrame() {
    if (m_renderer == nullptr || !m_inFrame) {
        return;
    }
    m_inFrame = false;
    if (m_target != nullptr) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    }
    m_haveFrame = m_target != nullptr || m_software;
    SDL_RenderPresent(m_renderer);
}

bool SdlRenderDevice::readPixels(PixelImage& out) {
    if (m_renderer == nullptr || !m_haveFrame || outputWidth() != m_frameWidth ||
        outputHeight() != m_frameHeight) {
        return false;  // nothing drawn yet, or the window changed size since
    }
    out.width = m_frameWidth;
    out.height = m_frameHeight;
    out.rgba.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_SetRenderTarget(m_renderer, m_target);
    const int result = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            out.rgba.data(), out.width * 4);
    SDL_SetRenderTarget(m_renderer, previous);
    if (result != 0) {
        log("SdlRenderDevice: cannot read the frame back: %s", SDL_GetError());
        out = PixelImage{};
        return false;
    }
    return true;
}

int SdlRenderDevice::outputWidth() const {
    int w = 0;
    int h = 0;
    if (m_renderer == nullptr || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) {
        return 0;
    }
    return w;
}

int SdlRenderDevice::outputHeight() const {
    int w = 0;
    int h = 0;
    if (m_renderer == nullptr || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0) {
        return 0;
    }
    return h;
}

}  // namespace engine
