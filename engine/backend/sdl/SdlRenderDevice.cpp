/*
 * Loads pictures and images into SDL textures, draws triangles with them and reads a finished
 * frame back. Both kinds of source end in adopt(), which on the software renderer also works out
 * which parts can be copied instead of blended, and keep() then files the entry under a handle. A
 * frame goes beginFrame(), drawTriangles() as often as needed, endFrame(); the first records the
 * output size that later steps clip and compare against. drawTriangles() splits its quads between
 * drawByLayout() and submit() without changing their order. Scratch vectors are shared between
 * calls, so their contents hold only until the next use.
 */
#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/backend/sdl/QuadShape.h"
#include "engine/backend/sdl/SdlResourceSource.h"
#include "engine/base/Log.h"

namespace engine {

// A null renderer is accepted: the loading, drawing and reading methods each test for it and
// return early.
SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool readBack)
    : m_renderer(renderer), m_readBack(readBack) {
    SDL_RendererInfo info{};
    if (m_renderer != nullptr && SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    if (m_software) {
        SDL_Window* window = SDL_RenderGetWindow(m_renderer);
        // A format of 0 has no bytes per pixel, so without a window makeOpaqueCopy() and
        // clearByCopy() both decline.
        m_windowFormat = window != nullptr ? SDL_GetWindowPixelFormat(window) : 0;
    }
    if (m_renderer != nullptr) {
        // Triangles drawn without a texture take their blend mode from the renderer, so it has to
        // be set here.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& entry : m_textures) {
        SDL_DestroyTexture(entry.second.texture);
        if (entry.second.opaqueCopy != nullptr) {
            SDL_DestroyTexture(entry.second.opaqueCopy);
        }
    }
    m_textures.clear();
    if (m_target != nullptr) {
        SDL_DestroyTexture(m_target);
    }
    if (m_clearStrip != nullptr) {
        SDL_DestroyTexture(m_clearStrip);
    }
}

namespace {
// The alpha of every texel of surface, rows top to bottom, into alpha (emptied when the
// surface's alpha cannot be read). True when every texel is opaque.
bool surfaceAlpha(SDL_Surface* surface, std::vector<uint8_t>& alpha) {
    alpha.clear();
    // A colour key makes texels see-through without showing in their alpha. The plane stays empty,
    // so adopt() does no layout analysis and the picture counts as not opaque.
    if (SDL_HasColorKey(surface) == SDL_TRUE) {
        return false;
    }
    const SDL_PixelFormat* format = surface->format;
    // Without an alpha mask only a palette could still carry alpha. The plane can stay empty here,
    // because adopt() does not look at it for an opaque picture.
    if (format->Amask == 0 && format->palette == nullptr) {
        return true;
    }
    SDL_Surface* converted = nullptr;
    // The loop below reads each texel as one 32-bit word with an alpha mask, so palette images and
    // other sizes are converted first.
    if (format->BytesPerPixel != 4 || format->Amask == 0) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr) {
            return false;
        }
        surface = converted;
        format = surface->format;
    }
    alpha.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Surface rows can be padded and are found by pitch, while the alpha plane is packed with
        // exactly w bytes a row.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const uint8_t*>(surface->pixels) +
            static_cast<size_t>(surface->pitch) * static_cast<size_t>(y));
        uint8_t* out = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w);
        for (int x = 0; x < surface->w; ++x) {
            // In ARGB8888 the mask is 0xFF000000 and the shift 24, so a texel of 0x80FFFFFF gives
            // alpha 128.
            out[x] = static_cast<uint8_t>((row[x] & format->Amask) >> format->Ashift);
            opaque = opaque && out[x] == 255;
        }
    }
    SDL_UnlockSurface(surface);
    if (converted != nullptr) {
        SDL_FreeSurface(converted);
    }
    return opaque;
}

// The alpha of every pixel of image into alpha. True when every pixel is opaque.
bool imageAlpha(const PixelImage& image, std::vector<uint8_t>& alpha) {
    // The plane is sized by the buffer, not by width and height. A buffer longer than the picture
    // gives a longer plane, which adopt() does not analyse.
    alpha.resize(image.rgba.size() / 4);
    bool opaque = true;
    for (size_t i = 0; i < alpha.size(); ++i) {
        alpha[i] = image.rgba[i * 4 + 3];
        opaque = opaque && alpha[i] == 255;
    }
    return opaque;
}
}  // namespace

// Returns a texture whose texel (0, 0) is the top left corner of rect, to be owned by the entry,
// or null when no copy can be made. Null is an ordinary result: the picture is then drawn from its
// main texture.
SDL_Texture* SdlRenderDevice::makeOpaqueCopy(const Texels& texels, const TexelRect& rect) {
    // Only worth it when the window's format is one SDL copies straight (4 bytes, no alpha).
    if (texels.pixels == nullptr || rect.empty() || SDL_BYTESPERPIXEL(m_windowFormat) != 4 ||
        SDL_ISPIXELFORMAT_ALPHA(m_windowFormat) || SDL_ISPIXELFORMAT_INDEXED(m_windowFormat) ||
        SDL_ISPIXELFORMAT_FOURCC(texels.format) || SDL_ISPIXELFORMAT_INDEXED(texels.format) ||
        SDL_BYTESPERPIXEL(texels.format) == 0) {
        return nullptr;
    }
    // One unused column more, so that no row of the copy is a whole number of 16-byte blocks
    // from the next: SDL copies such rows with non-temporal stores, which leave the window's
    // pixels out of the cache just before the blended parts read them back (about twice as
    // slow as a plain copy).
    const int columns = (rect.w * 4) % 16 == 0 ? rect.w + 1 : rect.w;
    SDL_Texture* copy =
        SDL_CreateTexture(m_renderer, m_windowFormat, SDL_TEXTUREACCESS_STATIC, columns, rect.h);
    if (copy == nullptr) {
        return nullptr;
    }
    // A rect 64 texels wide would have rows of 256 bytes, a multiple of 16, so columns is 65 and
    // the pitch 260. At 50 texels the row is 200 bytes, which is not a multiple, and columns stays
    // 50.
    const int pitch = columns * 4;
    // Only rect.w texels of each row are converted; the spare column keeps these zeros and is not
    // drawn, since drawByLayout() stays within the opaque rect.
    std::vector<uint8_t> converted(static_cast<size_t>(pitch) * static_cast<size_t>(rect.h), 0);
    // The source rows keep the pitch of the whole picture, so only the start moves to the rect's
    // corner.
    const auto* first = static_cast<const uint8_t*>(texels.pixels) +
                        static_cast<size_t>(rect.y) * static_cast<size_t>(texels.pitch) +
                        static_cast<size_t>(rect.x) * SDL_BYTESPERPIXEL(texels.format);
    if (SDL_ConvertPixels(rect.w, rect.h, texels.format, first, texels.pitch, m_windowFormat,
                          converted.data(), pitch) != 0 ||
        SDL_UpdateTexture(copy, nullptr, converted.data(), pitch) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    return copy;
}

// Takes the texture into a new entry. The memory behind texels is only borrowed, so it must stay
// valid and unchanged until this returns.
SdlRenderDevice::Entry SdlRenderDevice::adopt(SDL_Texture* texture, bool opaque, int width,
                                              int height, const std::vector<uint8_t>& alpha,
                                              const Texels& texels) {
    // This must agree with the initial value of Entry::blending, as setBlending() skips the SDL
    // call when the recorded mode already matches.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry entry;
    entry.texture = texture;
    entry.opaque = opaque;
    entry.width = width;
    entry.height = height;
    if (m_software && opaque) {
        // Copied whole: from a copy in the window's format when one can be made.
        entry.opaqueCopy = makeOpaqueCopy(texels, TexelRect{0, 0, width, height});
        entry.layout.opaque = TexelRect{0, 0, width, height};
        // Without a copy the layout gains nothing: drawTriangles() already turns blending off for
        // an opaque picture at full opacity.
        entry.layout.useful = entry.opaqueCopy != nullptr;
    } else if (m_software &&
               alpha.size() == static_cast<size_t>(width) * static_cast<size_t>(height)) {
        // The size test above lets only a complete plane through; one left empty by surfaceAlpha()
        // keeps the layout as constructed.
        entry.layout = analyseAlpha(alpha.data(), width, height);
        if (entry.layout.useful) {
            // When this gives null, drawByLayout() takes the opaque part from the main texture
            // with blending off.
            entry.opaqueCopy = makeOpaqueCopy(texels, entry.layout.opaque);
        }
    }
    return entry;
}

// A failed load or creation arrives here as an entry without a texture and leaves as kNoTexture,
// so callers need no check of their own.
TextureHandle SdlRenderDevice::keep(Entry entry) {
    if (entry.texture == nullptr) {
        return kNoTexture;
    }
    TextureHandle handle = m_nextHandle++;
    if (m_nextHandle == kNoTexture) {
        m_nextHandle = 1;
    }
    m_textures[handle] = std::move(entry);
    return handle;
}

// Frees the SDL textures but leaves path, image and filter in place, which restoreTextures() needs
// afterwards. Nulling the pointers makes a second release harmless.
void SdlRenderDevice::releaseEntry(Entry& entry) {
    if (entry.texture != nullptr) {
        SDL_DestroyTexture(entry.texture);
        entry.texture = nullptr;
    }
    if (entry.opaqueCopy != nullptr) {
        SDL_DestroyTexture(entry.opaqueCopy);
        entry.opaqueCopy = nullptr;
    }
}

SdlRenderDevice::Entry SdlRenderDevice::entryFromFile(const std::string& path) {
    // The 1 makes SDL_image close the stream, also when loading fails.
    SDL_Surface* surface = IMG_Load_RW(openResource(path), 1);
    if (surface == nullptr) {
        logWarning("SdlRenderDevice: cannot load texture \"%s\": %s", path.c_str(), IMG_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const bool opaque = surfaceAlpha(surface, m_alpha);
    Entry entry;
    if (texture != nullptr) {
        // The lock is held across adopt(), because makeOpaqueCopy() reads the surface's pixels
        // through texels.
        SDL_LockSurface(surface);
        // Palette indices mean nothing without their palette, and SDL_ConvertPixels gets only a
        // format. Null pixels make makeOpaqueCopy() decline such a picture.
        const bool direct = surface->format->palette == nullptr;
        const Texels texels{direct ? surface->pixels : nullptr, surface->pitch,
                            surface->format->format};
        entry = adopt(texture, opaque, surface->w, surface->h, m_alpha, texels);
        entry.path = path;
        SDL_UnlockSurface(surface);
    } else {
        logWarning("SdlRenderDevice: cannot create texture for \"%s\": %s", path.c_str(),
                   SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return entry;
}

TextureHandle SdlRenderDevice::loadTexture(const std::string& path, int* width, int* height) {
    if (width != nullptr) {
        *width = 0;
    }
    if (height != nullptr) {
        *height = 0;
    }
    if (m_renderer == nullptr || path.empty()) {
        logWarning("SdlRenderDevice: cannot load texture \"%s\": no renderer or no path",
                   path.c_str());
        return kNoTexture;
    }
    // On failure the entry is a default one, so both sizes are written as 0 and keep() returns
    // kNoTexture.
    Entry entry = entryFromFile(path);
    if (width != nullptr) {
        *width = entry.width;
    }
    if (height != nullptr) {
        *height = entry.height;
    }
    return keep(std::move(entry));
}

TextureHandle SdlRenderDevice::createTexture(const PixelImage& image) {
    // Four bytes a pixel: a 100 x 50 image needs 20000 bytes. A longer buffer is accepted, a
    // shorter one refused below.
    const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (m_renderer == nullptr || image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < needed) {
        logWarning("SdlRenderDevice: cannot create a %d x %d texture from %zu bytes", image.width,
                   image.height, image.rgba.size());
        return kNoTexture;
    }
    Entry entry = entryFromImage(image);
    if (entry.texture != nullptr) {
        // This copy stays in memory for the life of the texture, so the caller may change or free
        // its own image.
        entry.image = std::make_shared<const PixelImage>(image);
    }
    return keep(std::move(entry));
}

// Does not check the image again: createTexture() has done so, and restoreTextures() passes only
// images that were stored after that check.
SdlRenderDevice::Entry SdlRenderDevice::entryFromImage(const PixelImage& image) {
    const size_t needed = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    // ARGB8888 is the format SDL's blitters blend fastest (and every renderer takes it).
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr) {
        logWarning("SdlRenderDevice: cannot create a %d x %d texture: %s", image.width,
                   image.height, SDL_GetError());
        return {};
    }
    // Texels points into this shared buffer further down, so nothing may reuse it before adopt()
    // returns.
    m_convert.resize(needed);
    // RGBA32 means the bytes r, g, b, a in memory whatever the machine's byte order, while
    // ARGB8888 is a 32-bit word; SDL does the reordering.
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                      image.width * 4, SDL_PIXELFORMAT_ARGB8888, m_convert.data(), image.width * 4);
    SDL_UpdateTexture(texture, nullptr, m_convert.data(), image.width * 4);
    const bool opaque = imageAlpha(image, m_alpha);
    return adopt(texture, opaque, image.width, image.height, m_alpha,
                 Texels{m_convert.data(), image.width * 4, SDL_PIXELFORMAT_ARGB8888});
}

void SdlRenderDevice::destroyTexture(TextureHandle texture) {
    // An unknown handle is ignored, so destroying a texture that is no longer in the map does
    // nothing.
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) {
        return;
    }
    releaseEntry(it->second);
    m_textures.erase(it);
}

void SdlRenderDevice::restoreTextures() {
    // The target and the clear strip are not made again here: ensureTarget() and clearByCopy() do
    // so when a frame next needs them.
    if (m_target != nullptr) {
        SDL_DestroyTexture(m_target);
        m_target = nullptr;
    }
    if (m_clearStrip != nullptr) {
        SDL_DestroyTexture(m_clearStrip);
        m_clearStrip = nullptr;
    }
    m_haveFrame = false;
    size_t lost = 0;
    // Entries are replaced in place and none is added or removed, which keeps the handles and the
    // iteration valid.
    for (auto& [handle, entry] : m_textures) {
        releaseEntry(entry);
        Entry again = entry.image ? entryFromImage(*entry.image) : entryFromFile(entry.path);
        if (again.texture == nullptr) {
            ++lost;  // drawn as nothing until the picture is loaded anew
        }
        // The source and filter are carried over even when making the texture failed, so that a
        // later reset can try again.
        again.path = std::move(entry.path);
        again.image = std::move(entry.image);
        again.filter = entry.filter;
        // Entry has no destructor that frees textures, so handing over the raw pointers this way
        // leaves a single owner.
        entry = std::move(again);
        // adopt() has set linear scaling on the new texture, so Nearest must be set once more.
        if (entry.texture != nullptr && entry.filter == TextureFilter::Nearest) {
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
        }
    }
    log("SdlRenderDevice: the graphics device was reset; %zu textures made again, %zu lost",
        m_textures.size() - lost, lost);
}

void SdlRenderDevice::setTextureFilter(TextureHandle texture, TextureFilter filter) {
    auto it = m_textures.find(texture);
    if (it == m_textures.end()) {
        return;
    }
    // opaqueCopy is left alone: drawByLayout() draws it at one pixel per texel, where the filter
    // makes no difference.
    it->second.filter = filter;
    SDL_SetTextureScaleMode(it->second.texture, filter == TextureFilter::Nearest
                                                    ? SDL_ScaleModeNearest
                                                    : SDL_ScaleModeLinear);
}

// True when the frame should go into m_target, false when it goes straight to the window. The
// frame size is stored before the software renderer is turned away, because clearByCopy() and
// drawByLayout() rely on it.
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
        // The last frame was in the old target, so readPixels() must fail until another is
        // finished.
        m_haveFrame = false;
    }
    if (SDL_RenderTargetSupported(m_renderer) != SDL_TRUE) {
        return false;
    }
    m_target =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (m_target == nullptr) {
        logWarning("SdlRenderDevice: no frame target (%s); drawing straight to the window",
                   SDL_GetError());
        return false;
    }
    // The target is copied whole onto a window of the same size, so its alpha must not blend and
    // no filtering is wanted.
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
    // The target has to be chosen before the clear, which acts on whichever target is current.
    SDL_SetRenderTarget(m_renderer, target ? m_target : nullptr);
    SDL_SetRenderDrawColor(m_renderer, r, g, b, 255);
    if (target || !clearByCopy(r, g, b)) {
        SDL_RenderClear(m_renderer);
    }
    m_inFrame = true;
}

bool SdlRenderDevice::clearByCopy(uint8_t r, uint8_t g, uint8_t b) {
    // SDL's software clear fills with non-temporal stores, which push the whole frame out of
    // the cache just before every draw reads it back. Copying a strip of the clear colour
    // row band by row band writes the same pixels and leaves them cached.
    constexpr int kRows = 16;
    if (!m_fastPaths || !m_software || SDL_BYTESPERPIXEL(m_windowFormat) != 4 ||
        SDL_ISPIXELFORMAT_ALPHA(m_windowFormat) || SDL_ISPIXELFORMAT_INDEXED(m_windowFormat) ||
        m_frameWidth <= 0 || m_frameHeight <= 0) {
        return false;
    }
    // Serves only to recognise the strip's colour again: 255, 128, 0 becomes 0xFF8000. The pixel
    // in the window's format comes from SDL_MapRGB below.
    const uint32_t colour = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
    // A change of height needs no new strip, only more or fewer bands. The null test matters at
    // the start, when m_clearColour is 0 and would match black.
    if (m_clearStrip == nullptr || m_clearStripWidth != m_frameWidth || colour != m_clearColour) {
        if (m_clearStrip != nullptr) {
            SDL_DestroyTexture(m_clearStrip);
            m_clearStrip = nullptr;
        }
        SDL_PixelFormat* format = SDL_AllocFormat(m_windowFormat);
        if (format == nullptr) {
            return false;
        }
        const Uint32 pixel = SDL_MapRGB(format, r, g, b);
        SDL_FreeFormat(format);
        // One column more than the window: rows that are not a whole number of 16-byte blocks
        // apart are copied with plain stores (see makeOpaqueCopy).
        const int columns = (m_frameWidth * 4) % 16 == 0 ? m_frameWidth + 1 : m_frameWidth;
        m_clearStrip =
            SDL_CreateTexture(m_renderer, m_windowFormat, SDL_TEXTUREACCESS_STATIC, columns, kRows);
        if (m_clearStrip == nullptr) {
            return false;
        }
        // One Uint32 per pixel fits because the window's format was checked above to have 4 bytes.
        std::vector<Uint32> pixels(static_cast<size_t>(columns) * kRows, pixel);
        SDL_UpdateTexture(m_clearStrip, nullptr, pixels.data(), columns * 4);
        SDL_SetTextureBlendMode(m_clearStrip, SDL_BLENDMODE_NONE);
        m_clearStripWidth = m_frameWidth;
        m_clearColour = colour;
    }
    // The last band is cut to what is left: at a height of 1080 it starts at 1072 and has 8 rows.
    for (int y = 0; y < m_frameHeight; y += kRows) {
        const int rows = std::min(kRows, m_frameHeight - y);
        const SDL_Rect from{0, 0, m_frameWidth, rows};
        const SDL_Rect to{0, y, m_frameWidth, rows};
        SDL_RenderCopy(m_renderer, m_clearStrip, &from, &to);
    }
    return true;
}

// Returns either the caller's indices untouched or m_arranged, which holds until the next call.
// drawTriangles() compares the pointer to tell which, so a rewritten list must always come back in
// that buffer.
const int* SdlRenderDevice::arrangeQuads(const RenderVertex* vertices, int vertexCount,
                                         const int* indices, int indexCount) {
    if (!m_software || indices == nullptr || indexCount < 6 || indexCount % 6 != 0) {
        return indices;
    }
    m_arranged.resize(static_cast<size_t>(indexCount));
    for (int i = 0; i < indexCount; i += 6) {
        if (!arrangeParallelogram(vertices, vertexCount, indices + i, m_arranged.data() + i)) {
            // A quad that is not a parallelogram is copied as it stands, so the buffer holds all
            // the quads in their first order.
            std::memcpy(m_arranged.data() + i, indices + i, 6 * sizeof(int));
        }
    }
    return m_arranged.data();
}

// Works only while every change to this texture's blend mode after adopt() goes through here; a
// direct SDL call would leave the record wrong.
void SdlRenderDevice::setBlending(Entry& entry, bool blend) {
    if (blend != entry.blending) {
        SDL_SetTextureBlendMode(entry.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        entry.blending = blend;
    }
}

void SdlRenderDevice::submit(SDL_Texture* texture, const RenderVertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    static_assert(sizeof(SDL_Color) == 4, "RenderVertex colours are four bytes r, g, b, a");
    constexpr int kStride = static_cast<int>(sizeof(RenderVertex));
    // SDL reads positions, colours and texture coordinates straight out of the vertex array by
    // stride, so x and y, and u and v, must be neighbouring floats. With no indices the vertices
    // are taken three by three in order.
    const int result = SDL_RenderGeometryRaw(
        m_renderer, texture, &vertices[0].x, kStride,
        reinterpret_cast<const SDL_Color*>(&vertices[0].r), kStride, &vertices[0].u, kStride,
        vertexCount, indexCount > 0 ? indices : nullptr, indexCount > 0 ? indexCount : 0,
        indexCount > 0 ? static_cast<int>(sizeof(int)) : 0);
    if (result != 0) {
        logWarning("SdlRenderDevice: drawTriangles refused: %s", SDL_GetError());
    }
}

namespace {
TexelRect intersect(const TexelRect& a, const TexelRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a width or height of zero or less: x from 0 to 10 against
    // 20 to 25 gives 10 - 20 = -10. Callers must test empty() before use.
    return {x0, y0, x1 - x0, y1 - y0};
}

// Colour r g b at full alpha on texture, touching SDL only for what changes.
void setModulation(SDL_Texture* texture, uint8_t r, uint8_t g, uint8_t b) {
    Uint8 cr = 0;
    Uint8 cg = 0;
    Uint8 cb = 0;
    Uint8 ca = 0;
    SDL_GetTextureColorMod(texture, &cr, &cg, &cb);
    SDL_GetTextureAlphaMod(texture, &ca);
    if (cr != r || cg != g || cb != b) {
        SDL_SetTextureColorMod(texture, r, g, b);
    }
    if (ca != 255) {
        SDL_SetTextureAlphaMod(texture, 255);
    }
}
}  // namespace

// Draws one quad at one pixel per texel, clipping each layout part to the quad's source rect.
// Needs the frame size from beginFrame() and a layout that is useful.
void SdlRenderDevice::drawByLayout(Entry& entry, const UprightQuad& place) {
    const TexelRect& source = place.source;
    if (place.x >= m_frameWidth || place.y >= m_frameHeight || place.x + source.w <= 0 ||
        place.y + source.h <= 0) {
        return;  // wholly outside the window: nothing shows
    }
    setModulation(entry.texture, place.r, place.g, place.b);
    auto copy = [&](const TexelRect& part) {
        const TexelRect r = intersect(part, source);
        if (r.empty()) {
            return;
        }
        const SDL_Rect from{r.x, r.y, r.w, r.h};
        // A part keeps its offset within the source: with source x 10 to 60 placed at 100, a part
        // from 30 to 70 is cut to 30 to 60 and lands at 120.
        const SDL_Rect to{place.x + r.x - source.x, place.y + r.y - source.y, r.w, r.h};
        if (SDL_RenderCopy(m_renderer, entry.texture, &from, &to) != 0) {
            logWarning("SdlRenderDevice: drawTriangles refused: %s", SDL_GetError());
        }
    };
    if (entry.opaqueCopy != nullptr) {
        // The same texels, from the copy in the window's format.
        const TexelRect& o = entry.layout.opaque;
        const TexelRect r = intersect(o, source);
        if (!r.empty()) {
            setModulation(entry.opaqueCopy, place.r, place.g, place.b);
            // The copy starts at the opaque rect's corner, so that corner is subtracted: texel 30
            // of a part beginning at 24 is column 6 of the copy.
            const SDL_Rect from{r.x - o.x, r.y - o.y, r.w, r.h};
            const SDL_Rect to{place.x + r.x - source.x, place.y + r.y - source.y, r.w, r.h};
            if (SDL_RenderCopy(m_renderer, entry.opaqueCopy, &from, &to) != 0) {
                logWarning("SdlRenderDevice: drawTriangles refused: %s", SDL_GetError());
            }
        }
    } else if (!entry.layout.opaque.empty()) {
        // Opaque and blended parts share the main texture here, so its mode is switched off for
        // the first and back on before the others.
        setBlending(entry, false);
        copy(entry.layout.opaque);
    }
    if (!entry.layout.blended.empty()) {
        setBlending(entry, true);
        for (const TexelRect& part : entry.layout.blended) {
            copy(part);
        }
    }
}

void SdlRenderDevice::drawTriangles(TextureHandle texture, const RenderVertex* vertices,
                                    int vertexCount, const int* indices, int indexCount) {
    if (m_renderer == nullptr || vertices == nullptr || vertexCount <= 0) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    Entry* entry = nullptr;
    bool blend = true;
    if (texture != kNoTexture) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) {
            return;  // a texture of another device or one already destroyed: nothing to draw
        }
        entry = &it->second;
        sdlTexture = entry->texture;
        blend = !entry->opaque;
        // One vertex below 255 is enough to blend the whole call. All vertices are looked at,
        // including those no index names.
        for (int i = 0; i < vertexCount && !blend; ++i) {
            blend = vertices[i].a != 255;
        }
        setBlending(*entry, blend);
    }
    indices = arrangeQuads(vertices, vertexCount, indices, indexCount);
    // The layout path needs quads that arrangeQuads() has gone through and a begun frame, since
    // drawByLayout() clips against that frame's size. Everything else is submitted in one piece.
    if (entry == nullptr || !entry->layout.useful || !m_fastPaths || !m_inFrame ||
        indices != m_arranged.data()) {
        submit(sdlTexture, vertices, vertexCount, indices, indexCount);
        return;
    }
    // Quad by quad, in order: those that cannot go by the layout are gathered and drawn whole
    // before the next one that can.
    m_pending.clear();
    auto flushPending = [&]() {
        if (!m_pending.empty()) {
            // drawByLayout() may have left the texture in the other mode, so the mode for this
            // call is set again before each batch.
            setBlending(*entry, blend);
            submit(sdlTexture, vertices, vertexCount, m_pending.data(),
                   static_cast<int>(m_pending.size()));
            m_pending.clear();
        }
    };
    UprightQuad place;
    for (int i = 0; i < indexCount; i += 6) {
        const int* quad = indices + i;
        if (uprightTexelQuad(vertices, vertexCount, quad, entry->width, entry->height, place)) {
            // Quads can overlap, so those waiting must be drawn before this one. For A, B, C, D
            // with only C upright, A and B go in one batch, then C by its parts, then D at the
            // end.
            flushPending();
            drawByLayout(*entry, place);
            ++m_layoutQuads;
        } else {
            m_pending.insert(m_pending.end(), quad, quad + 6);
        }
    }
    flushPending();
}

void SdlRenderDevice::endFrame() {
    if (m_renderer == nullptr || !m_inFrame) {
        return;
    }
    m_inFrame = false;
    if (m_target != nullptr) {
        // The window must be the current target again before the copy, or the frame would be drawn
        // into its own texture.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    }
    // Without a target an accelerated renderer keeps nothing readable after the present, so
    // readPixels() must refuse.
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
    // On the software renderer m_target is null, which selects the window's own surface.
    SDL_SetRenderTarget(m_renderer, m_target);
    const int result = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                            out.rgba.data(), out.width * 4);
    // Putting the former target back lets a call in the middle of a frame leave later drawing
    // where it was.
    SDL_SetRenderTarget(m_renderer, previous);
    if (result != 0) {
        logWarning("SdlRenderDevice: cannot read the frame back: %s", SDL_GetError());
        // Leaves the caller an empty image rather than one of the right size with undefined
        // contents.
        out = PixelImage{};
        return false;
    }
    return true;
}

// Asks SDL on each call, so after a resize it can differ from m_frameWidth, and readPixels() uses
// that to notice a stale frame. Gives 0 when there is no renderer or SDL reports an error.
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
