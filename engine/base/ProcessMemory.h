#pragma once
// ProcessMemory: how the process's allocator treats the large blocks a game lives on (decoded
// pictures, screen buffers, sounds).
//
// By default the C library maps a large block from the system on its own and gives it back
// when freed, but each such free raises the size it counts as large, so after the first
// picture is freed the next ones land in the heap and stay there when a screen is left:
// memory grows with every screen visited. keepLargeBlocksOutOfTheHeap() fixes the threshold
// at 128 KiB (its starting value), so every block that size or larger is mapped on its own and
// returned when freed. Call it once at the start of main, before the first picture loads. Where the
// C library has no such setting (or an instrumented allocator replaces it) it changes nothing.

namespace engine {

// Returns whether the setting took.
bool keepLargeBlocksOutOfTheHeap();

}  // namespace engine
