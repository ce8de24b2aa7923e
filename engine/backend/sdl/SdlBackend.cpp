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
#include "engine/backend/sdl/SdlResourceSource.h"
#include "engine/backend/sdl/SdlTextRasterizer.h"
#include "engine/base/Log.h"
#include "engine/io/ResourceSource.h"

namespace engine {
namespace {
bool s_backendAlive = false;

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Whether a desktop has a GPU the accelerated renderers could use: a DRM device (Linux), or
// a renderer the player named in SDL_RENDER_DRIVER (then SDL's choice stands). A phone always
// has one.
bool hasGraphicsDevice() {
#ifdef __ANDROID__
    return true;
#else
    if (isSet("SDL_RENDER_DRIVER")) {
        return true;
    }
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec);
#endif
}

SDL_LogPriority sdlPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return SDL_LOG_PRIORITY_DEBUG;
        case LogLevel::Info:
            return SDL_LOG_PRIORITY_INFO;
        case LogLevel::Warning:
            return SDL_LOG_PRIORITY_WARN;
        case LogLevel::Error:
            return SDL_LOG_PRIORITY_ERROR;
    }
    return SDL_LOG_PRIORITY_INFO;
}

// SDL's renderer for a choice; nullptr and *error when it cannot be made.
SDL_Renderer* makeRenderer(SDL_Window* window, RendererChoice choice, bool vsync,
                           std::string* error) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    switch (choice) {
        case RendererChoice::Software: {
            SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
            if (renderer == nullptr) {
                *error = std::string("cannot create the software renderer: ") + SDL_GetError();
            }
            return renderer;
        }
        case RendererChoice::OpenGLES2: {
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengles2", SDL_HINT_OVERRIDE);
            SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
            SDL_RendererInfo info{};
            if (renderer != nullptr &&
                (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
                 std::string(info.name) != "opengles2")) {
                SDL_DestroyRenderer(renderer);
                SDL_SetError("SDL made another renderer instead");
                renderer = nullptr;
            }
            if (renderer == nullptr) {
                *error = std::string("cannot create the opengles2 renderer: ") + SDL_GetError();
            }
            return renderer;
        }
        case RendererChoice::Auto:
            break;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        *error = std::string("cannot create a renderer: ") + SDL_GetError();
    }
    return renderer;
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
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);  // back to SDL_RENDER_DRIVER, if set
    // A finger is a touch and the mouse is the mouse: SDL makes up neither from the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    RendererChoice choice = options.renderer;
    if (choice == RendererChoice::Auto && options.headless) {
        choice = RendererChoice::Software;
    }
    if (choice == RendererChoice::Auto && !hasGraphicsDevice()) {
        // Without a GPU the "accelerated" renderer is OpenGL emulated on the processor: slower
        // to start (it loads a whole compiler) and to draw than SDL's own software renderer.
        log("SdlBackend: no graphics device (/dev/dri); drawing with SDL's software renderer");
        choice = RendererChoice::Software;
    }
    if (options.headless) {
        // Headless means no window on any display, whatever SDL_VIDEODRIVER says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const char* audioDriver = std::getenv("SDL_AUDIODRIVER");
        if (audioDriver == nullptr || *audioDriver == '\0') {
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
    }
    if (choice == RendererChoice::Software) {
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
    std::string why;
    backend->m_sdlRenderer = makeRenderer(backend->m_window, choice, options.vsync, &why);
    if (backend->m_sdlRenderer == nullptr) {
        setError(error, why);
        return nullptr;
    }
    log("SdlBackend: drawing with SDL's \"%s\" renderer", backend->rendererName().c_str());
    if (options.vsync && !options.headless) {
        // Some renderers take vsync only after creation; one without it just runs paced.
        SDL_RenderSetVSync(backend->m_sdlRenderer, 1);
    }
    backend->m_renderDevice =
        std::make_unique<SdlRenderDevice>(backend->m_sdlRenderer, options.readableFrames);
    backend->m_gate = std::make_unique<FrameGate>(*backend->m_renderDevice, options.frameDrawing);

    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        logWarning("SdlBackend: PNG loading is not available: %s", IMG_GetError());
    } else {
        backend->m_imageStarted = true;
    }
    if (TTF_Init() != 0) {
        logWarning("SdlBackend: SDL_ttf failed to start (%s); labels stay empty", TTF_GetError());
    } else {
        backend->m_ttfStarted = true;
    }
    backend->m_text = std::make_unique<SdlTextRasterizer>();
    backend->m_audio = std::make_unique<SdlAudioDevice>(options.audio);
    backend->m_input = std::make_unique<SdlInput>();
    backend->updatePixelScale();
    if (dynamic_cast<const PlainFileSource*>(&resourceSource()) != nullptr) {
        backend->m_resources = std::make_shared<SdlResourceSource>();
        setResourceSource(backend->m_resources);
    }
    // SDL filters by priority before we see a line; the engine's threshold is the filter.
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION, SDL_LOG_PRIORITY_VERBOSE);
    setLogOutput([](LogLevel level, std::string_view line) {
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, sdlPriority(level), "%.*s",
                       static_cast<int>(line.size()), line.data());
    });
    // Making the renderer may hide and show the new window once; that is not the player
    // leaving, so those first window events are dropped.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return backend;
}

SdlBackend::~SdlBackend() {
    setLogOutput(nullptr);
    if (m_resources && &resourceSource() == m_resources.get()) {
        setResourceSource(nullptr);
    }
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
        if (event.type == SDL_RENDER_DEVICE_RESET) {
            m_renderDevice->restoreTextures();
            m_gate->invalidate();
            continue;
        }
        if (event.type == SDL_RENDER_TARGETS_RESET) {
            m_renderDevice->frameLost();
            m_gate->invalidate();
            continue;
        }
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
        // On a phone SDL blocks in a later poll while the app is away, but only once the
        // background events have been taken from its queue: the handler they run (which
        // saves) comes first. Every event is taken in one go (stopping early would leave
        // SDL's end-of-poll marker ahead of the next events, delaying them a frame).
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
    if (on == m_fullscreen) {
        return;
    }
    if (on) {
        SDL_GetWindowPosition(m_window, &m_windowedX, &m_windowedY);
        SDL_GetWindowSize(m_window, &m_windowedWidth, &m_windowedHeight);
        // Over the whole display first: without a window manager the fullscreen request
        // changes SDL's idea of the size but not the window itself.
        SDL_Rect bounds{};
        const int display = SDL_GetWindowDisplayIndex(m_window);
        if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0) {
            SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
            SDL_SetWindowSize(m_window, bounds.w, bounds.h);
        }
    }
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning("SdlBackend: cannot %s fullscreen: %s", on ? "enter" : "leave", SDL_GetError());
        if (on) {
            SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
            SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
        }
        return;
    }
    if (!on && m_windowedWidth > 0 && m_windowedHeight > 0) {
        SDL_SetWindowSize(m_window, m_windowedWidth, m_windowedHeight);
        SDL_SetWindowPosition(m_window, m_windowedX, m_windowedY);
    }
    m_fullscreen = on;
    updatePixelScale();
    m_gate->invalidate();
}

std::optional<RendererChoice> parseRendererChoice(const std::string& name) {
    if (name == "auto") {
        return RendererChoice::Auto;
    }
    if (name == "software") {
        return RendererChoice::Software;
    }
    if (name == "opengles2") {
        return RendererChoice::OpenGLES2;
    }
    return std::nullopt;
}

std::string SdlBackend::platformDataFolder() {
#ifdef __ANDROID__
    const char* folder = SDL_AndroidGetInternalStoragePath();
    return folder != nullptr ? folder : "";
#else
    return "";
#endif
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
