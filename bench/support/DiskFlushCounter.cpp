/*
 * Tallies flushes and successful renames onto one chosen file name in process-wide counters, while
 * the real calls still go to the C library.
 */
#include "support/DiskFlushCounter.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>

namespace {

std::atomic<long> g_fsyncs{0};
std::atomic<long> g_replaces{0};
std::string g_replacedName;

bool namesTheFile(const char* path) {
    // Only the last path element is compared: with "save.db" set, "/tmp/save.db" matches; before a
    // name is set, nothing does.
    if (g_replacedName.empty() || path == nullptr) {
        return false;
    }
    const char* slash = std::strrchr(path, '/');
    return g_replacedName == (slash != nullptr ? slash + 1 : path);
}

}  // namespace

void benchsupport::countReplacesOf(const char* fileName) {
    g_replacedName = fileName;
}

benchsupport::DiskFlushes benchsupport::diskFlushes() {
    return {g_fsyncs.load(), g_replaces.load()};
}

// The linker sends every call of ours to fsync, fdatasync and rename here (--wrap=NAME), and
// __real_NAME to the C library's.
extern "C" {
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd) {
    // Counted before the call, so failed flushes count too.
    ++g_fsyncs;
    return __real_fsync(fd);
}
int __wrap_fdatasync(int fd) {
    ++g_fsyncs;
    return __real_fdatasync(fd);
}
int __wrap_rename(const char* from, const char* to) {
    const int rc = __real_rename(from, to);
    // Counted afterwards, since a failed rename replaces nothing.
    if (rc == 0 && namesTheFile(to)) {
        ++g_replaces;
    }
    return rc;
}
}
