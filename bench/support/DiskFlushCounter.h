#pragma once
// Counts the calls that reach the disk for the benchmarks that show what a spin costs there:
// fsync and fdatasync, and renames onto a file of a given name (an atomic replacement of that
// file). Linked only into those programs, which route the calls here with the linker's --wrap
// (bench/CMakeLists.txt); the calls themselves go through unchanged.

namespace benchsupport {

struct DiskFlushes {
    long fsyncs = 0;    // fsync and fdatasync calls, files and folders alike
    long replaces = 0;  // renames onto a file named as given to countReplacesOf
};

// Renames whose target's last path element is `fileName` are counted as replacements from now.
void countReplacesOf(const char* fileName);
// What this program has done since it started (any thread).
DiskFlushes diskFlushes();

}  // namespace benchsupport
