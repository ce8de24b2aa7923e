#pragma once
// SdlInput: turns SDL events into the engine's InputEvents.
//
// - The left mouse button is the one finger: press = TouchBegan, motion while held =
//   TouchMoved, release = TouchEnded. Leaving the window, losing focus or going to the
//   background while held ends the touch as TouchCancelled. Positions are window pixels
//   (y down), scaled from SDL's window coordinates to the renderer's output pixels.
// - Keys become engine key codes (Escape is the back key, 6); keys without a code are dropped,
//   as are auto-repeats. F11 is reported to the caller (fullscreen toggle) as well.
// - Window hidden or minimised = EnteredBackground, shown or restored = EnteredForeground, each
//   reported once per change. Resizes report the new output size in pixels.

#include <SDL_events.h>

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
    bool isInBackground() const { return m_background; }
    // Records a visibility change reported by other means (synthetic events).
    void setInBackground(bool background) { m_background = background; }

  private:
    void cancelTouch(std::vector<InputEvent>& out);
    void setBackground(bool background, std::vector<InputEvent>& out);
    InputEvent touch(InputEvent::Kind kind, int x, int y);

    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    int m_windowWidth = 0;
    int m_windowHeight = 0;
    bool m_touchDown = false;
    bool m_background = false;
    float m_lastX = 0.0f;
    float m_lastY = 0.0f;
};

}  // namespace engine
