#pragma once
// Texture2D: one picture known to the render device, with its size in pixels.
//
// A texture made from a picture file reads only the file's PNG header: it knows its pixel size
// at once, so layout and hit tests need no pixels. The pixels are decoded onto the Director's
// render device the first time the picture is drawn (attachedHandle()), so what a screen never
// shows (a page scrolled off, a frame of an animation not yet played) costs neither start-up
// time nor memory. Without a render device (headless runs that draw nothing) the pixels are
// never decoded. Sizes in points are pixels divided by the Director's content scale factor.

#include <string>

#include "engine/backend/Backend.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D : public Ref {
  public:
    // The picture at path (already resolved), its size read from the PNG header; nullptr with
    // one log line when the file is not a readable PNG. A body that fails to decode at the first
    // draw is logged by the device, and the texture then draws nothing.
    static Texture2D* createWithFile(const std::string& path);
    // A texture made from pixels (text, generated pictures).
    static Texture2D* createWithImage(const PixelImage& image);

    ~Texture2D() override;

    TextureHandle getHandle() const { return m_handle; }
    // The handle on the Director's current render device. A picture file not yet loaded there
    // (never drawn, or loaded on a device since replaced) is loaded onto it now, once;
    // kNoTexture when there is no device or loading fails.
    TextureHandle attachedHandle();
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const {
        return {static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)};
    }
    // Size in points.
    Size getContentSize() const;
    const std::string& getPath() const { return m_path; }

    void setFilter(TextureFilter filter);
    TextureFilter getFilter() const { return m_filter; }
    void setAliasTexParameters() { setFilter(TextureFilter::Nearest); }
    void setAntiAliasTexParameters() { setFilter(TextureFilter::Linear); }

    // Forgets the device of every live texture (its handles die with it); they keep their sizes.
    static void detachAllFromDevice();

  private:
    Texture2D();
    bool initWithFile(const std::string& path);
    bool initWithImage(const PixelImage& image);

    RenderDevice* m_device = nullptr;
    RenderDevice* m_triedDevice = nullptr;  // the device a lazy load was last tried on
    TextureHandle m_handle = kNoTexture;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    TextureFilter m_filter = TextureFilter::Linear;
    std::string m_path;
};

}  // namespace engine
