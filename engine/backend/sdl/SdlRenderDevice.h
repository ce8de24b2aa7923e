#pragma once
// SdlRenderDevice: the RenderDevice on an SDL_Renderer (software or accelerated).
//
// readPixels() returns the last finished frame: the software renderer draws into the window's
// own surface, which keeps the frame after present; an accelerated renderer draws each frame
// into an off-window target texture the size of its output and copies it to the window at
// endFrame(). (Screenshots thus work the same on the offscreen driver and on a GPU.)
// Textures blend by source alpha (straight alpha) and scale linearly unless set to Nearest.
// Fully opaque pictures drawn at full opacity are copied instead of blended (same pixels,
// several times faster on the software renderer). On the software renderer a picture drawn
// unturned, unscaled, unmirrored, at whole pixels and full opacity is drawn by its alpha
// layout instead: its opaque part copied, its see-through parts blended, its empty border
// skipped (same pixels again; see AlphaLayout.h). The software renderer's frame is cleared by
// copying rows of the clear colour rather than by SDL's fill, which writes past the cache.
// On SDL's software renderer, pairs of triangles that make a parallelogram are handed to SDL
// as (p0 p1 p2, p0 p2 p3) around the outline: SDL then blits axis-aligned ones as scaled
// rectangles (exact texel mapping, linear filtering, much faster); the covered area is the
// same for either diagonal of a parallelogram. Pictures turned by a quarter turn, and all
// other triangles, go through SDL's triangle rasteriser, which samples without filtering and
// stretches the texture by up to one texel.
// A lost device (SDL_RENDER_DEVICE_RESET) loses every texture: restoreTextures() makes each
// again under its old handle, pictures from their files and made images from a copy the
// device keeps of them, with their filters. A lost frame target (SDL_RENDER_TARGETS_RESET)
// loses only the last frame: frameLost() forgets it until the next one is drawn.
// Main thread only; the device must be destroyed before its SDL_Renderer.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/backend/sdl/AlphaLayout.h"
#include "engine/backend/sdl/QuadShape.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
  public:
    // Does not take ownership of renderer. Without readBack an accelerated renderer draws
    // straight to the window (one full-window copy less per frame) and readPixels() fails.
    explicit SdlRenderDevice(SDL_Renderer* renderer, bool readBack = true);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureHandle loadTexture(const std::string& path, int* width, int* height) override;
    TextureHandle createTexture(const PixelImage& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setTextureFilter(TextureHandle texture, TextureFilter filter) override;

    void beginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void drawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void endFrame() override;

    bool readPixels(PixelImage& out) override;
    int outputWidth() const override;
    int outputHeight() const override;

    // After SDL_RENDER_DEVICE_RESET: every texture made again, the same handles kept.
    void restoreTextures();
    // After SDL_RENDER_TARGETS_RESET: the last frame is gone (readPixels fails until the next).
    void frameLost() { m_haveFrame = false; }

    // Number of live textures (for leak checks in tests).
    size_t textureCount() const { return m_textures.size(); }
    // Whether the renderer is SDL's software renderer.
    bool isSoftware() const { return m_software; }
    // The software renderer's fast paths: drawing by alpha layout, and clearing by copy (on by
    // default). Off uses SDL's plain paths, for tests that compare the two.
    void setFastPaths(bool on) { m_fastPaths = on; }
    // Quads drawn by alpha layout so far (tests).
    size_t layoutQuadCount() const { return m_layoutQuads; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;   // every texel has alpha 255
        bool blending = true;  // the blend mode currently set on the texture
        int width = 0;
        int height = 0;
        AlphaLayout layout;  // software renderer only
        // The layout's opaque part in the window's own pixel format (copied, never blended):
        // SDL copies it row by row without touching each pixel. May be null.
        SDL_Texture* opaqueCopy = nullptr;
        // What the texture was made from, to make it again after a lost device.
        std::string path;                         // a picture file, or
        std::shared_ptr<const PixelImage> image;  // a made image
        TextureFilter filter = TextureFilter::Linear;
    };
    // The texels of a picture on their way into a texture (SDL pixel format).
    struct Texels {
        const void* pixels = nullptr;
        int pitch = 0;
        uint32_t format = 0;
    };
    Entry adopt(SDL_Texture* texture, bool opaque, int width, int height,
                const std::vector<uint8_t>& alpha, const Texels& texels);
    TextureHandle keep(Entry entry);
    // A texture from a picture file or from an image; an empty entry (and a log line) when
    // it cannot be made.
    Entry entryFromFile(const std::string& path);
    Entry entryFromImage(const PixelImage& image);
    void releaseEntry(Entry& entry);
    SDL_Texture* makeOpaqueCopy(const Texels& texels, const TexelRect& rect);
    void setBlending(Entry& entry, bool blend);
    void drawByLayout(Entry& entry, const UprightQuad& place);
    void submit(SDL_Texture* texture, const RenderVertex* vertices, int vertexCount,
                const int* indices, int indexCount);
    bool ensureTarget();
    bool clearByCopy(uint8_t r, uint8_t g, uint8_t b);
    const int* arrangeQuads(const RenderVertex* vertices, int vertexCount, const int* indices,
                            int indexCount);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_target = nullptr;
    int m_targetWidth = 0;
    int m_targetHeight = 0;
    int m_frameWidth = 0;  // output size of the last frame begun
    int m_frameHeight = 0;
    bool m_inFrame = false;
    bool m_haveFrame = false;
    bool m_software = false;
    bool m_readBack = true;
    bool m_fastPaths = true;
    size_t m_layoutQuads = 0;
    uint32_t m_windowFormat = 0;          // SDL pixel format of the window (software renderer)
    SDL_Texture* m_clearStrip = nullptr;  // rows of the clear colour (software renderer)
    int m_clearStripWidth = 0;
    uint32_t m_clearColour = 0;
    TextureHandle m_nextHandle = 1;
    std::unordered_map<TextureHandle, Entry> m_textures;
    std::vector<int> m_arranged;     // reused from call to call
    std::vector<int> m_pending;      // quads waiting to be drawn whole, in order
    std::vector<uint8_t> m_alpha;    // alpha plane of a picture on its way into a texture
    std::vector<uint8_t> m_convert;  // pixels on their way into a texture
};

}  // namespace engine
