#pragma once
// Key codes handed to keyboard listeners. The device's back key and the desktop's Escape key
// are the same code, 6; backends translate their keys into these values. Letter keys are the
// codes of their capitals (KEY_A 65 ... KEY_Z 90), whatever the shift state.

namespace engine {

enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_PAUSE = 1,
    KEY_PRINT = 2,
    KEY_SCROLL_LOCK = 3,
    KEY_BREAK = 4,
    KEY_SYSREQ = 5,
    KEY_BACK = 6,
    KEY_ESCAPE = 6,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_RETURN = 9,
    KEY_ENTER = 9,
    KEY_SPACE = 10,
    KEY_LEFT_ARROW = 11,
    KEY_RIGHT_ARROW = 12,
    KEY_UP_ARROW = 13,
    KEY_DOWN_ARROW = 14,
    KEY_MENU = 15,
    KEY_F11 = 16,
    KEY_A = 65,
    KEY_M = 77,
    KEY_Z = 90,
};

}  // namespace engine
