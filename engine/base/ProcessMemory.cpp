#include "engine/base/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool keepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    // A fixed threshold also stops the C library from moving it (and the trim threshold).
    return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
#else
    return false;
#endif
}

}  // namespace engine
