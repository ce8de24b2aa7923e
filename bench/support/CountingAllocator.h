#pragma once
// A replacement of the global allocation functions that counts every operator new, for the
// benchmarks that show a steady frame allocates nothing. Linked only into those programs
// (bench/CMakeLists.txt); everything else they do allocates as usual, through malloc.

namespace benchsupport {

// Allocations through operator new since the program started (any thread).
long allocationCount();

}  // namespace benchsupport
