#pragma once
// A replacement of the global allocation functions that counts every operator new, for the
// benchmarks and the tests that show a steady frame allocates nothing. Linked only into those
// programs (bench/CMakeLists.txt, tests/allocation); everything else they do allocates as
// usual, through malloc.

namespace benchsupport {

// Allocations through operator new since the program started (any thread).
long allocationCount();

}  // namespace benchsupport
