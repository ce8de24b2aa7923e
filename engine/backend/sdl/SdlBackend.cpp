#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SdlRenderDevice.h"
#include "engine/backend/sdl/SdlTextRasterizer.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
bool s_backendAlive = false;

// Whether the machine has a GPU the accelerated renderers could use: a DRM device (Linux), or
// a renderer the player named in SDL_RENDER_DRIVER (then SDL's choice stands).
bool hasGraphicsDevice() {
    const char* named = std::getenv("SDL_RENDER_DRIVER");
    if (named != nullptr && *named != '\0') {
        return true;
    }
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
}

void setError(std::string* error, const std::string& text) {
    if (error != nullptr) {
        *error = text;
    }
}
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlBackendOptions& options,
                                               std::string* error) {
    if (s_backendAlive) {
        setError(error, "an SdlBackend already exists; SDL's state is process-wide");
        return nullptr;
    }
    // Hints outlive SDL_Quit; each backend states its own.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    if (options.headless) {
        // Headless means no window on any display, whatever SDL_VIDEODRIVER says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
        if (audioDriver == nullptr || *audioDriver == '\0') {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
    }
    if (options.headless || options.softwareRenderer) {
        // The software renderer draws into the window's own framebuffer; without this SDL
        // would present that framebuffer through a hidden GPU (or emulated GPU) texture.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        setError(error, std::string("no display: ") + SDL_GetError());
        SDL_Quit();
        return nullptr;
    }
    if (!options.headless) {
        // Without a display SDL quietly falls back to a driver that shows nothing; a window
        // nobody can see is not what the player asked for (unless SDL_VIDEODRIVER says so).
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* requested = std::getenv("SDL_VIDEODRIVER");
        const std::string name = driver != nullptr ? driver : "";
        if ((name == "offscreen" || name == "dummy") &&
            (requested == nullptr || *requested == '\0')) {
            setError(error, "no display found (SDL offers only its \"" + name + "\" video driver)");
            SDL_Quit();
            return nullptr;
        }
    }
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    s_backendAlive = true;

    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        windowFlags |= SDL_WINDOW_RESIZABLE;
    }
    backend->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 1136,
                         options.height > 0 ? options.height : 640, windowFlags);
    if (backend->m_window == nullptr) {
        setError(error, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (!options.headless && options.minWidth > 0 && options.minHeight > 0) {
        SDL_SetWindowMinimumSize(backend->m_window, options.minWidth, options.minHeight);
    }
    bool software = options.softwareRenderer || options.headless;
    if (!software && !hasGraphicsDevice()) {
        // Without a GPU the "accelerated" renderer is OpenGL emulated on the processor: slower
        // to start (it loads a whole compiler) and to draw than SDL's own software renderer.
        log("SdlBackend: no graphics device (/dev/dri); drawing with SDL's software renderer");
        software = true;
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    }
    if (!software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) {
            flags |= SDL_RENDERER_PRESENTVSYNC;
        }
        backend->m_sdlRenderer = SDL_CreateRenderer(backend->m_window, -1, flags);
    }
    if (backend->m_sdlRenderer == nullptr) {
        backend->m_sdlRenderer = SDL_CreateRenderer(backend->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (backend->m_sdlRenderer == nullptr) {
        setError(error, std::string("cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    if (options.vsync && !options.headless) {
        // Some renderers take vsync only after creation; one without it just runs paced.
        SDL_RenderSetVSync(backend->m_sdlRenderer, 1);
    }
    backend->m_renderDevice =
        std::make_unique<SdlRenderDevice>(backend->m_sdlRenderer, options.readableFrames);
    backend->m_gate = std::make_unique<FrameGate>(*backend->m_renderDevice, options.frameDrawing);

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log("SdlBackend: PNG loading is not available: %s", IMG_GetError());
    } else {
        backend->m_imageStarted = true;
    }
    if (TTF_Init() != 0) {
        log("SdlBackend: SDL_ttf failed to start (%s); labels stay empty", TTF_GetError());
    } else {
        backend->m_ttfStarted = true;
    }
    backend->m_text = std::make_unique<SdlTextRasterizer>();
    backend->m_audio = std::make_unique<SdlAudioDevice>(options.audio);
    backend->m_input = std::make_unique<SdlInput>();
    backend->updatePixelScale();
    // Making the renderer may hide and show the new window once; that is not the player
    // leaving, so those first window events are dropped.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return backend;
}

SdlBackend::~SdlBackend() {
    m_audio.reset();
    m_text.reset();
    m_gate.reset();
    m_renderDevice.reset();
    if (m_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    if (m_ttfStarted) {
        TTF_Quit();
    }
    if (m_imageStarted) {
        IMG_Quit();
    }
    SDL_Quit();
    s_backendAlive = false;
}

RenderDevice& SdlBackend::renderer() {
    return *m_gate;
}

TextRasterizer& SdlBackend::text() {
    return *m_text;
}

AudioDevice& SdlBackend::audio() {
    return *m_audio;
}

void SdlBackend::updatePixelScale() {
    int ww = 0;
    int wh = 0;
    int pw = 0;
    int ph = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    m_input->setWindowSize(ww, wh);
    if (SDL_GetRendererOutputSize(m_sdlRenderer, &pw, &ph) != 0 || ww <= 0 || wh <= 0) {
        m_input->setPixelScale(1.0f, 1.0f);
        return;
    }
    m_input->setPixelScale(static_cast<float>(pw) / static_cast<float>(ww),
                           static_cast<float>(ph) / static_cast<float>(wh));
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    while (!m_injected.empty()) {
        const InputEvent& e = m_injected.front();
        if (e.kind == InputEvent::Kind::EnteredBackground) {
            m_input->setInBackground(true);
        } else if (e.kind == InputEvent::Kind::EnteredForeground) {
            m_input->setInBackground(false);
        }
        out.push_back(e);
        m_injected.pop_front();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updatePixelScale();
                    m_gate->invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                    m_gate->invalidate();  // the window may have lost the frame it showed
                    break;
                default:
                    break;
            }
        }
        if (m_input->translate(event, out)) {
            setFullscreen(!m_fullscreen);
        }
    }
}

double SdlBackend::nowSeconds() const {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void SdlBackend::sleepSeconds(double seconds) {
    if (seconds > 0.0 && seconds < 10.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

int SdlBackend::windowWidth() const {
    return m_renderDevice->outputWidth();
}

int SdlBackend::windowHeight() const {
    return m_renderDevice->outputHeight();
}

void SdlBackend::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("SdlBackend: cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        return;
    }
    m_fullscreen = on;
    updatePixelScale();
    m_gate->invalidate();
}

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_sdlRenderer, &info) != 0 || info.name == nullptr) {
        return "";
    }
    return info.name;
}

void SdlBackend::resizeWindow(int width, int height) {
    if (width > 0 && height > 0) {
        SDL_SetWindowSize(m_window, width, height);
        updatePixelScale();
        m_gate->invalidate();
    }
}

}  // namespace engine
