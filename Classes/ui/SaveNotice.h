#pragma once
// SaveNotice: the player is told when progress cannot be saved, and play that would change
// coins waits until it can.
//
// Once installed, every profile save that fails puts a notice on the screen naming the reason,
// "Progress cannot be saved: no space left on the device" (the reason from the failed step's
// errno). progressSaved() is asked before a spin: it retries what a failed save left out and
// answers whether the profile now holds every change; while it does not, the notice shows
// again and the caller takes no stake and starts nothing. Main thread only.

#include <string>

class SaveNotice {
  public:
    // The notice for a save that failed with `err`.
    static std::string text(int err);
    // Failed saves of the profile show the notice from now on.
    static void install();
    // True when everything is saved (at once when no save has failed); otherwise the notice.
    static bool progressSaved();
};
