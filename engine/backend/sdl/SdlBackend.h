#pragma once
// SdlBackend: the platform on SDL2 for the desktop and the phone alike (window, renderer,
// SDL_ttf text, SDL_mixer audio, fingers, mouse and keyboard, the app's lifecycle, monotonic
// clock). While it lives, resources are read through SDL_RWops (SdlResourceSource.h) and the
// engine log goes to SDL_Log (a phone's system log; stderr on the desktop), debug lines at
// SDL's debug priority, warnings and errors at theirs.
//
// The window is titled "quorrel", 1136 x 640 pixels by default (the 568 x 320 design at
// content scale 2), resizable; the director stretches the design area over the whole window.
// F11 toggles desktop fullscreen: the window is first moved and sized over its whole display
// and then made fullscreen, so the whole design area fills the screen also where no window
// manager carries out the fullscreen request (an X display without one); leaving it gives the
// window back the place and size it had. With SDL's offscreen video driver and the software
// renderer the same code runs without a display (tests, the headless driver). At most one
// SdlBackend exists at a time: SDL's state is process-wide.

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/FrameGate.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlAudioDevice;
class SdlInput;
class SdlRenderDevice;
class SdlResourceSource;
class SdlTextRasterizer;

// Which of SDL's renderers draws. Auto: SDL_RENDER_DRIVER if set, else an accelerated one
// with the software one as the fallback; on a desktop with no graphics device (no /dev/dri)
// the software one at once (emulated OpenGL is slower to start and to draw); headless, the
// software one. Software and OpenGLES2 ask for that renderer and fail when it cannot be made.
enum class RendererChoice { Auto, Software, OpenGLES2 };

// "auto", "software" or "opengles2"; nullopt for anything else.
std::optional<RendererChoice> parseRendererChoice(const std::string& name);

struct SdlBackendOptions {
    std::string title = "quorrel";
    int width = 1136;
    int height = 640;
    bool resizable = true;
    // The smallest size the player can shrink the window to (the design size, 568 x 320, by
    // default: smaller, the labels become unreadable). Not applied headless, where tests and
    // tools pick any size.
    int minWidth = 568;
    int minHeight = 320;
    RendererChoice renderer = RendererChoice::Auto;
    // Run without a display: SDL's "offscreen" video driver and, unless SDL_AUDIODRIVER names
    // another, the "dummy" audio driver. Implies a hidden window (and, on Auto, the software
    // renderer).
    bool headless = false;
    // Open the audio device (off: the audio device stays silent).
    bool audio = true;
    // Sync presents to the display refresh where the renderer offers it (ignored without a
    // display).
    bool vsync = false;
    // Which frames reach the renderer (see FrameGate.h): by default a frame that looks like the
    // last one is neither rasterised nor presented. The headless driver draws on demand (only
    // for screenshots); renderer benchmarks draw every frame.
    FrameDrawing frameDrawing = FrameDrawing::WhenChanged;
    // Keep each finished frame readable (screenshots). Free on the software renderer; costs
    // one full-window copy per frame on an accelerated one.
    bool readableFrames = true;
};

class SdlBackend final : public Backend {
  public:
    // nullptr when SDL cannot open a window (no display, no renderer); *error then tells why in
    // one line.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options,
                                              std::string* error = nullptr);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    RenderDevice& renderer() override;
    TextRasterizer& text() override;
    AudioDevice& audio() override;
    void pollEvents(std::vector<InputEvent>& out) override;
    double nowSeconds() const override;
    void sleepSeconds(double seconds) override;
    int windowWidth() const override;
    int windowHeight() const override;
    void setFullscreen(bool on) override;

    bool isFullscreen() const { return m_fullscreen; }
    // The SDL device behind the frame gate (draws whatever it is handed).
    SdlRenderDevice& sdlRenderer() { return *m_renderDevice; }
    FrameGate& frameGate() { return *m_gate; }
    SdlAudioDevice& sdlAudio() { return *m_audio; }
    // SDL's name of the renderer in use ("software", "opengles2", ...).
    std::string rendererName() const;
    // Sets the window's size in SDL window coordinates (tests, the headless driver).
    void resizeWindow(int width, int height);
    // The folder a phone gives the app for its own files (SDL's internal storage path); "" on
    // the desktop, where the writable folder stays FileUtils' own choice.
    static std::string platformDataFolder();
    // Queues an event as if the platform had reported it; the next pollEvents() hands queued
    // events out first, in order, before what SDL reports (the headless driver's input).
    void pushEvent(const InputEvent& event) { m_injected.push_back(event); }

  private:
    SdlBackend() = default;
    void updatePixelScale();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderDevice> m_renderDevice;
    std::unique_ptr<FrameGate> m_gate;
    std::unique_ptr<SdlTextRasterizer> m_text;
    std::unique_ptr<SdlAudioDevice> m_audio;
    std::unique_ptr<SdlInput> m_input;
    std::shared_ptr<const SdlResourceSource> m_resources;  // installed while we live
    std::deque<InputEvent> m_injected;
    bool m_fullscreen = false;
    int m_windowedX = 0;  // the window's place and size before fullscreen
    int m_windowedY = 0;
    int m_windowedWidth = 0;
    int m_windowedHeight = 0;
    bool m_imageStarted = false;
    bool m_ttfStarted = false;
};

}  // namespace engine
