#pragma once
// DesktopKeys: the keyboard of a desktop player, on top of the touch controls. One keyboard
// listener ahead of every screen's own; a key it acts on goes no further.
//
//   Space        on a machine: what a release on the spin button does (a spin when idle)
//   Up / Down    on a machine: the line bet's plus / minus button
//   Left / Right on a machine: the lines' minus / plus button
//   Escape       the back key (code 6, also the phone's): closes the pop-up in front the way
//                its own closing choice does (BaseLayer::closeByBackKey); with no pop-up, a
//                machine goes back to the lobby through its home button
//   A            on a machine: the AUTO button (opens the autoplay panel, or stops autoplay)
//   M            music and sound off together, or both on again when both are off: the
//                settings' switches, saved in the profile, with the music following at once
// (F11, fullscreen, is the window's own: the SDL backend toggles it.)
//
// The machine's keys act only while no pop-up is shown, and press the very buttons the state
// report names ("spin", "betPlus", ...): a disabled or hidden button does nothing, and a key
// does exactly what a tap on the button does, through the same touch dispatch. Space and
// Escape act on release (like a tap), the others on press.

class DesktopKeys {
  public:
    // Registers the listener with the running Director's event dispatcher (again after a
    // Director reset; a second call while registered does nothing).
    static void install();
};
