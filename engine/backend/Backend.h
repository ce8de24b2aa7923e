#pragma once
// The narrow seam between the engine and a platform: window, renderer, text rasteriser,
// audio device, clock and event pump. Two implementations: backend/sdl (SDL2 with
// SDL_image, SDL_ttf, SDL_mixer) and backend/null (no window, recording audio, fixed
// 1/60 s frames, for unit tests). Nothing above this header sees a platform type.
//
// Coordinates handed to the renderer are window pixels, y pointing down; the engine's
// director does the design-space (568 x 320, y up) to window mapping before it submits quads.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using TextureHandle = uint32_t;  // 0 means no texture
inline constexpr TextureHandle kNoTexture = 0;

enum class TextureFilter { Linear, Nearest };

// One corner of a textured triangle: window-pixel position, texture coordinate 0..1,
// colour multiplied with the texel (straight alpha, 0..255).
struct RenderVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct PixelImage {  // RGBA8, rows top to bottom, straight alpha
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    // Decodes a PNG file into a texture; kNoTexture (and a log line) when it cannot.
    virtual TextureHandle loadTexture(const std::string& path, int* width, int* height) = 0;
    virtual TextureHandle createTexture(const PixelImage& image) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    virtual void setTextureFilter(TextureHandle texture, TextureFilter filter) = 0;

    virtual void beginFrame(uint8_t r, uint8_t g, uint8_t b) = 0;
    // Draws indexed triangles with one texture (kNoTexture draws plain colour), blending by
    // source alpha. Indices name vertices of this call.
    virtual void drawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    virtual void endFrame() = 0;

    // The last finished frame; false when the device cannot read back.
    virtual bool readPixels(PixelImage& out) = 0;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
};

// Rasterises one line of system-font text (the font file is already resolved to a path).
class TextRasterizer {
  public:
    virtual ~TextRasterizer() = default;
    // White text with alpha coverage at pointSize pixels; empty image on failure.
    virtual PixelImage renderText(const std::string& fontPath, float pixelSize,
                                  const std::string& utf8) = 0;
};

using SoundId = int;  // 0 means none

// The audio device: one music channel and any number of one-shot effects.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;  // stops; the music stays loaded for a later play
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1

    virtual SoundId playEffect(const std::string& path, bool loop) = 0;  // 0 on failure
    virtual void stopEffect(SoundId id) = 0;
    virtual void stopAllEffects() = 0;
    // Holds every playing effect where it is (the app went to the background) / lets them go on.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
};

// What the window, the pointer and the fingers did since the last poll.
struct InputEvent {
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        EnteredBackground,
        EnteredForeground,
        WindowResized,
        LowMemory,    // the system is short of memory: let go of what can be made again
        Terminating,  // the system ends the process; nothing runs after this poll
        Quit          // the player closed the window
    };
    Kind kind = Kind::Quit;
    float x = 0, y = 0;         // window pixels, y down (touches)
    int touchId = 0;            // one id per finger while it is down; the mouse is 0
    int keyCode = 0;            // engine key code (keys); the back key / Escape is 6
    int width = 0, height = 0;  // new window size (WindowResized)
};

class Backend {
  public:
    virtual ~Backend() = default;
    virtual RenderDevice& renderer() = 0;
    virtual TextRasterizer& text() = 0;
    virtual AudioDevice& audio() = 0;
    // Appends the events since the last call.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual double nowSeconds() const = 0;  // monotonic
    virtual void sleepSeconds(double seconds) = 0;
    virtual int windowWidth() const = 0;
    virtual int windowHeight() const = 0;
    virtual void setFullscreen(bool on) = 0;
};

}  // namespace engine
