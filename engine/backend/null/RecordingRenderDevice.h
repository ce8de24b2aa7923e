#pragma once
// A render device without a window: it keeps the draw calls of the last finished frame (and of
// the frame being drawn) so tests can check what was drawn where. Textures are handles with the
// pixel size read from the PNG header; nothing is decoded and readPixels answers false.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

class RecordingRenderDevice : public RenderDevice {
  public:
    struct DrawCall {
        TextureHandle texture = kNoTexture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    struct TextureInfo {
        std::string path;  // "" for textures made from pixels
        int width = 0;
        int height = 0;
        TextureFilter filter = TextureFilter::Linear;
    };

    explicit RecordingRenderDevice(int width = 1136, int height = 640);

    TextureHandle loadTexture(const std::string& path, int* width, int* height) override;
    TextureHandle createTexture(const PixelImage& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setTextureFilter(TextureHandle texture, TextureFilter filter) override;

    void beginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void drawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void endFrame() override;

    bool readPixels(PixelImage& out) override;
    int outputWidth() const override { return m_width; }
    int outputHeight() const override { return m_height; }
    void setOutputSize(int width, int height);

    // The draw calls of the last finished frame, in order.
    const std::vector<DrawCall>& lastFrame() const { return m_last; }
    int framesPresented() const { return m_frames; }
    // Textures alive now; the info of a handle (nullptr when unknown or destroyed).
    size_t liveTextureCount() const { return m_textures.size(); }
    const TextureInfo* textureInfo(TextureHandle texture) const;
    // The last path component of a texture's file ("" for pixel textures and unknown handles).
    std::string textureName(TextureHandle texture) const;

  private:
    int m_width;
    int m_height;
    std::unordered_map<TextureHandle, TextureInfo> m_textures;
    TextureHandle m_nextHandle = 1;
    std::vector<DrawCall> m_current;  // slots reused between frames
    size_t m_currentCount = 0;
    std::vector<DrawCall> m_last;
    int m_frames = 0;
};

}  // namespace engine
