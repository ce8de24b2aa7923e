#pragma once
// FrameGate: a RenderDevice in front of another that decides which frames reach it.
//
// Every frame is recorded as a draw list (clear colour, output size, and each drawTriangles
// call with its texture, vertices and indices). What happens at endFrame() depends on the
// drawing policy:
//   Always       every frame is drawn and presented (the device sees exactly the calls made);
//   WhenChanged  a frame whose draw list equals the last drawn one is neither rasterised nor
//                presented: the window keeps showing that frame (the desktop window: an idle
//                screen costs almost nothing);
//   OnDemand     nothing is drawn until someone reads the frame: readPixels() first rasterises
//                the last finished frame, so a screenshot shows exactly what a drawn frame
//                would have (the headless driver: frames no screenshot needs cost no pixels).
//
// The last frame's pictures are what it names at the time it is drawn, so the gate keeps that
// promise: destroying a texture the kept frame names, or changing its filter, makes the next
// frame draw whatever it holds (WhenChanged); under OnDemand a texture destroyed while a kept,
// not yet drawn frame names it is destroyed only once that frame is drawn or replaced.
// invalidate() says the window or the device lost its pixels (uncovered, resized, a lost
// device): the next frame is drawn, and under OnDemand the next read draws the kept frame again.
// Main thread only; the device must outlive the gate.

#include <cstdint>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

enum class FrameDrawing { Always, WhenChanged, OnDemand };

class FrameGate final : public RenderDevice {
  public:
    FrameGate(RenderDevice& device, FrameDrawing policy);
    ~FrameGate() override;
    FrameGate(const FrameGate&) = delete;
    FrameGate& operator=(const FrameGate&) = delete;

    TextureHandle loadTexture(const std::string& path, int* width, int* height) override;
    TextureHandle createTexture(const PixelImage& image) override;
    void destroyTexture(TextureHandle texture) override;
    void setTextureFilter(TextureHandle texture, TextureFilter filter) override;

    void beginFrame(uint8_t r, uint8_t g, uint8_t b) override;
    void drawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                       const int* indices, int indexCount) override;
    void endFrame() override;

    bool readPixels(PixelImage& out) override;
    int outputWidth() const override { return m_device.outputWidth(); }
    int outputHeight() const override { return m_device.outputHeight(); }

    FrameDrawing policy() const { return m_policy; }
    void setPolicy(FrameDrawing policy);
    void invalidate();

    // Frames finished, and of those the ones the device drew (rasterised and presented).
    uint64_t framesFinished() const { return m_framesFinished; }
    uint64_t framesDrawn() const { return m_framesDrawn; }

  private:
    struct Batch {
        TextureHandle texture = kNoTexture;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct DrawList {
        uint8_t clear[3] = {0, 0, 0};
        int width = 0;
        int height = 0;
        std::vector<Batch> batches;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;

        void reset();
        bool names(TextureHandle texture) const;
        bool operator==(const DrawList& other) const;
    };

    void draw(const DrawList& list);
    void destroyDeferred();

    RenderDevice& m_device;
    FrameDrawing m_policy;
    DrawList m_current;
    DrawList m_last;             // the last finished frame
    bool m_lastValid = false;    // m_last is what the device shows (WhenChanged)
    bool m_lastPending = false;  // m_last is finished but not drawn yet (OnDemand)
    bool m_inFrame = false;
    std::vector<TextureHandle> m_deferredDestroys;
    uint64_t m_framesFinished = 0;
    uint64_t m_framesDrawn = 0;
};

}  // namespace engine
