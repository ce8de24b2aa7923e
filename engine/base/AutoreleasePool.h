#pragma once
// The autorelease pool: objects handed over by Ref::autorelease() get one release() when the
// pool is drained. The Director drains it once at the end of every frame; tests drain it
// directly. Objects autoreleased while the pool drains (from destructors) are released in the
// same drain. Draining an empty pool allocates nothing. Main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
  public:
    static void addObject(Ref* object);
    // Releases every object added since the last drain.
    static void drain();
    // Number of objects waiting for the next drain.
    static size_t size();
    // Whether object is waiting in the pool (counted once per autorelease).
    static bool contains(const Ref* object);
};

// The pool's owner, under the name callers may know from elsewhere; one pool per process.
class PoolManager {
  public:
    static PoolManager* getInstance();
    void drain() { AutoreleasePool::drain(); }
    size_t size() const { return AutoreleasePool::size(); }
};

}  // namespace engine
