#pragma once
// SdlRenderDevice: the RenderDevice on an SDL_Renderer (software or accelerated).
//
// readPixels() returns the last finished frame: the software renderer draws into the window's
// own surface, which keeps the frame after present; an accelerated renderer draws each frame
// into an off-window target texture the size of its output and copies it to the window at
// endFrame(). (Screenshots thus work the same on the offscreen driver and on a GPU.)
// Textures blend by source alpha (straight alpha) and scale linearly unless set to Nearest.
// Fully opaque pictures drawn at full opacity are copied instead of blended (same pixels,
// several times faster on the software renderer).
// On SDL's software renderer, pairs of triangles that make a parallelogram are handed to SDL
// as (p0 p1 p2, p0 p2 p3) around the outline: SDL then blits axis-aligned ones as scaled
// rectangles (exact texel mapping, linear filtering, much faster); the covered area is the
// same for either diagonal of a parallelogram. Pictures turned by a quarter turn, and all
// other triangles, go through SDL's triangle rasteriser, which samples without filtering and
// stretches the texture by up to one texel.
// Main thread only; the device must be destroyed before its SDL_Renderer.

#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"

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

    // Number of live textures (for leak checks in tests).
    size_t textureCount() const { return m_textures.size(); }
    // Whether the renderer is SDL's software renderer.
    bool isSoftware() const { return m_software; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool opaque = false;   // every texel has alpha 255
        bool blending = true;  // the blend mode currently set on the texture
    };
    TextureHandle adopt(SDL_Texture* texture, bool opaque);
    bool ensureTarget();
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
    TextureHandle m_nextHandle = 1;
    std::unordered_map<TextureHandle, Entry> m_textures;
    std::vector<int> m_arranged;     // reused from call to call
    std::vector<uint8_t> m_convert;  // pixels on their way into a texture
};

}  // namespace engine
