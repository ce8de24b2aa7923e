/*
 * Turns SDL events into the engine's InputEvents, appending them to the caller's vector. Events
 * come in through translate, which SdlBackend::pollEvents calls for what it takes from SDL's
 * queue, and go on to the helpers for fingers, the mouse touch and background changes. Mouse and
 * fingers both come out as touches, tracked separately: one flag with a last position for the
 * mouse, a map of held fingers for the screen. Positions leave in output pixels, so the window
 * size and pixel scale must be set before events are translated, and again after a resize.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <algorithm>

#include "engine/event/KeyCode.h"

namespace engine {

// Keys without a case return KEY_NONE, and translate reports nothing for a code of 0. Letters are
// mapped by offset, which needs KEY_A onwards to be consecutive like SDL's: SDLK_c - SDLK_a is 2,
// giving KEY_A + 2. The phone's back key shares KEY_ESCAPE with Escape.
int engineKeyCode(SDL_Keycode key) {
    KeyCode code = KeyCode::KEY_NONE;
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            code = KeyCode::KEY_ESCAPE;
            break;
        case SDLK_PAUSE:
            code = KeyCode::KEY_PAUSE;
            break;
        case SDLK_PRINTSCREEN:
            code = KeyCode::KEY_PRINT;
            break;
        case SDLK_SCROLLLOCK:
            code = KeyCode::KEY_SCROLL_LOCK;
            break;
        case SDLK_SYSREQ:
            code = KeyCode::KEY_SYSREQ;
            break;
        case SDLK_BACKSPACE:
            code = KeyCode::KEY_BACKSPACE;
            break;
        case SDLK_TAB:
            code = KeyCode::KEY_TAB;
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            code = KeyCode::KEY_RETURN;
            break;
        case SDLK_SPACE:
            code = KeyCode::KEY_SPACE;
            break;
        case SDLK_LEFT:
            code = KeyCode::KEY_LEFT_ARROW;
            break;
        case SDLK_RIGHT:
            code = KeyCode::KEY_RIGHT_ARROW;
            break;
        case SDLK_UP:
            code = KeyCode::KEY_UP_ARROW;
            break;
        case SDLK_DOWN:
            code = KeyCode::KEY_DOWN_ARROW;
            break;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            code = KeyCode::KEY_MENU;
            break;
        case SDLK_F11:
            code = KeyCode::KEY_F11;
            break;
        default:
            if (key >= SDLK_a && key <= SDLK_z) {
                return static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a);
            }
            break;
    }
    return static_cast<int>(code);
}

// Builds a mouse touch from window coordinates: at scale 2, x = 100 becomes 200. The scaled
// position is kept because cancelTouch has no event of its own to take one from.
InputEvent SdlInput::touch(InputEvent::Kind kind, int x, int y) {
    m_lastX = static_cast<float>(x) * m_scaleX;
    m_lastY = static_cast<float>(y) * m_scaleY;
    InputEvent e;
    e.kind = kind;
    e.x = m_lastX;
    e.y = m_lastY;
    return e;
}

// Touches are cancelled ahead of EnteredBackground, so its handler runs with none still held. The
// early return lets repeated notices, such as hidden and then minimized, produce one event.
void SdlInput::setBackground(bool background, std::vector<InputEvent>& out) {
    if (background) {
        cancelTouch(out);
        for (const auto& held : m_fingers) {
            InputEvent e;
            e.kind = InputEvent::Kind::TouchCancelled;
            e.touchId = held.second.id;
            e.x = held.second.x;
            e.y = held.second.y;
            out.push_back(e);
        }
        // Later motion or up events from these fingers find no entry and are dropped, so a
        // cancelled touch is never also ended.
        m_fingers.clear();
    }
    if (m_background == background) {
        return;
    }
    m_background = background;
    InputEvent e;
    e.kind = background ? InputEvent::Kind::EnteredBackground : InputEvent::Kind::EnteredForeground;
    out.push_back(e);
}

void SdlInput::finger(const SDL_TouchFingerEvent& event, Uint32 type,
                      std::vector<InputEvent>& out) {
    // SDL gives finger positions as fractions of the window: 0.5 in a window 1136 wide at scale 2
    // is 0.5 * 1136 * 2 = 1136 pixels.
    const float x = event.x * static_cast<float>(m_windowWidth) * m_scaleX;
    const float y = event.y * static_cast<float>(m_windowHeight) * m_scaleY;
    auto it = m_fingers.find(event.fingerId);
    InputEvent e;
    e.x = x;
    e.y = y;
    if (type == SDL_FINGERDOWN) {
        // The finger is not recorded either, so its later moves and its up are ignored even if the
        // app has returned by then.
        if (m_background) {
            return;
        }
        if (it != m_fingers.end()) {  // a down without its up: the old touch ends first
            e.kind = InputEvent::Kind::TouchCancelled;
            e.touchId = it->second.id;
            out.push_back(e);
            m_fingers.erase(it);
        }
        // Takes the smallest id not held, counting from 1: with 1 and 3 down, the new finger gets
        // 2. Ids are reused once a finger lifts, so they identify a touch only while it lasts.
        int id = 1;
        while (std::any_of(m_fingers.begin(), m_fingers.end(),
                           [id](const auto& held) { return held.second.id == id; })) {
            ++id;
        }
        m_fingers[event.fingerId] = Finger{id, x, y};
        e.kind = InputEvent::Kind::TouchBegan;
        e.touchId = id;
        out.push_back(e);
        return;
    }
    if (it == m_fingers.end()) {
        return;  // a finger that went down before the game could see it
    }
    e.touchId = it->second.id;
    if (type == SDL_FINGERMOTION) {
        // Keeps the stored position current, since setBackground reports it if the touch has to be
        // cancelled.
        it->second.x = x;
        it->second.y = y;
        e.kind = InputEvent::Kind::TouchMoved;
    } else {
        e.kind = InputEvent::Kind::TouchEnded;
        m_fingers.erase(it);
    }
    out.push_back(e);
}

// Ends only the mouse touch, at its last reported position. With the flag cleared, further motion
// and the button's release are ignored until the next press.
void SdlInput::cancelTouch(std::vector<InputEvent>& out) {
    if (!m_touchDown) {
        return;
    }
    m_touchDown = false;
    InputEvent e;
    e.kind = InputEvent::Kind::TouchCancelled;
    e.x = m_lastX;
    e.y = m_lastY;
    out.push_back(e);
}

// Appends the events that one SDL event stands for, possibly none. True asks the caller to toggle
// fullscreen.
bool SdlInput::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    // Mouse events that SDL synthesizes from a finger would otherwise report the same contact
    // twice.
    const bool fromFinger =
        ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
         event.button.which == SDL_TOUCH_MOUSEID) ||
        (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID);
    if (fromFinger) {
        return false;  // the finger itself is reported as a touch
    }
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger, event.type, out);
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !m_touchDown && !m_background) {
                m_touchDown = true;
                out.push_back(touch(InputEvent::Kind::TouchBegan, event.button.x, event.button.y));
            }
            return false;
        case SDL_MOUSEMOTION:
            if (m_touchDown) {
                // Valid positions run from 0 to size - 1, so x = 1136 is already outside a window
                // 1136 wide. While the size is unknown (0), nothing counts as outside. Dragging
                // back in with the button held does not resume the touch.
                const bool outside =
                    m_windowWidth > 0 && m_windowHeight > 0 &&
                    (event.motion.x < 0 || event.motion.y < 0 || event.motion.x >= m_windowWidth ||
                     event.motion.y >= m_windowHeight);
                if (outside) {
                    cancelTouch(out);
                } else {
                    out.push_back(
                        touch(InputEvent::Kind::TouchMoved, event.motion.x, event.motion.y));
                }
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && m_touchDown) {
                m_touchDown = false;
                out.push_back(touch(InputEvent::Kind::TouchEnded, event.button.x, event.button.y));
            }
            return false;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one press and a held F11 toggles
            // fullscreen once.
            if (event.key.repeat != 0) {
                return false;
            }
            const bool pressed = event.type == SDL_KEYDOWN;
            const int code = engineKeyCode(event.key.keysym.sym);
            if (code != 0) {
                InputEvent e;
                e.kind = pressed ? InputEvent::Kind::KeyPressed : InputEvent::Kind::KeyReleased;
                e.keyCode = code;
                out.push_back(e);
            }
            return pressed && event.key.keysym.sym == SDLK_F11;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_LEAVE:
                // Fingers are left alone here; only the mouse touch depends on the pointer or the
                // focus staying.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    cancelTouch(out);
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true, out);
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                // Does nothing unless the app was in the background, so an ordinary show or
                // maximize yields no EnteredForeground.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    setBackground(false, out);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    InputEvent e;
                    e.kind = InputEvent::Kind::WindowResized;
                    // SDL gives the new size in window coordinates; pollEvents refreshes the scale
                    // before this runs. At scale 2, 1136 x 640 is reported as 2272 x 1280.
                    e.width = static_cast<int>(static_cast<float>(event.window.data1) * m_scaleX);
                    e.height = static_cast<int>(static_cast<float>(event.window.data2) * m_scaleY);
                    out.push_back(e);
                    break;
                }
                default:
                    break;
            }
            return false;
        // SDL sends both in turn; the first one changes the state and the second adds no further
        // EnteredBackground.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            setBackground(true, out);
            return false;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false, out);
            return false;
        case SDL_APP_LOWMEMORY:
        case SDL_APP_TERMINATING: {
            InputEvent e;
            e.kind = event.type == SDL_APP_LOWMEMORY ? InputEvent::Kind::LowMemory
                                                     : InputEvent::Kind::Terminating;
            out.push_back(e);
            return false;
        }
        case SDL_QUIT: {
            InputEvent e;
            e.kind = InputEvent::Kind::Quit;
            out.push_back(e);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace engine
