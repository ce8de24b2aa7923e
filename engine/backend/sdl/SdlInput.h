#pragma once
// SdlInput: turns SDL events into the engine's InputEvents.
//
// - Each finger on a touch screen is its own touch: down = TouchBegan, motion = TouchMoved,
//   up = TouchEnded, with an id (1, 2, ...) held from down to up; the lowest free id is given
//   to the next finger. Positions are the finger's place on the window in output pixels.
// - The left mouse button is touch 0 (the desktop): press = TouchBegan, motion while held =
//   TouchMoved, release = TouchEnded. The mouse events SDL makes up from fingers are dropped,
//   so a touch is never also a click. Leaving the window or losing focus while held ends the
//   mouse touch as TouchCancelled; going to the background cancels every touch. Positions are
//   window pixels (y down), scaled from SDL's window coordinates to the output pixels.
// - Keys become engine key codes (Escape is the back key, 6); keys without a code are dropped,
//   as are auto-repeats. F11 is reported to the caller (fullscreen toggle) as well.
// - Window hidden or minimised, or the app sent to the background (SDL_APP_WILLENTERBACKGROUND
//   or SDL_APP_DIDENTERBACKGROUND) = EnteredBackground; shown, restored or back in front
//   (SDL_APP_DIDENTERFOREGROUND) = EnteredForeground; each reported once per change.
//   SDL_APP_LOWMEMORY = LowMemory, SDL_APP_TERMINATING = Terminating. Resizes report the new
//   output size in pixels.

#include <SDL_events.h>

#include <map>
#include <vector>

#include "engine/backend/Backend.h"

namespace engine {

// The engine key code for an SDL key, or 0 when the engine has none.
int engineKeyCode(SDL_Keycode key);

class SdlInput {
  public:
    // Scale from SDL window coordinates to output pixels (1 unless the display is high-DPI).
    void setPixelScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    // The window's size in SDL window coordinates (0: unknown). A held pointer that moves
    // outside it has left the window, even while SDL keeps reporting it (mouse capture).
    void setWindowSize(int width, int height) {
        m_windowWidth = width;
        m_windowHeight = height;
    }
    // Appends what event means to out. Returns true when the event asks for the fullscreen
    // toggle (F11 pressed).
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);

    bool isTouchDown() const { return m_touchDown; }
    size_t fingersDown() const { return m_fingers.size(); }
    bool isInBackground() const { return m_background; }
    // Records a visibility change reported by other means (synthetic events).
    void setInBackground(bool background) { m_background = background; }

  private:
    void cancelTouch(std::vector<InputEvent>& out);
    void setBackground(bool background, std::vector<InputEvent>& out);
    InputEvent touch(InputEvent::Kind kind, int x, int y);
    void finger(const SDL_TouchFingerEvent& event, Uint32 type, std::vector<InputEvent>& out);

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    bool m_touchDown = false;
    bool m_background = false;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
    struct Finger {
        int id = 0;
        float x = 0.0f;  // last place, output pixels
        float y = 0.0f;
    };
    std::map<SDL_FingerID, Finger> m_fingers;  // the fingers down
};

}  // namespace engine
