#pragma once
// ReelOptions: the player's reel switches, read from the profile each time they are needed.
// quickStop: a tap on the spin button while the reels turn stops them at once. turbo: the
// reels spin and stop in less time. Both off in a profile without them.

namespace ReelOptions {

bool quickStop();  // profile key "quickStop"
bool turbo();      // profile key "turbo"

}  // namespace ReelOptions
