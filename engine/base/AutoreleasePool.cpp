#include "engine/base/AutoreleasePool.h"

#include <algorithm>
#include <utility>

#include "engine/base/Ref.h"

namespace engine {
namespace {

struct PoolState {
    std::vector<Ref*> pending;
    std::vector<Ref*> draining;  // reused between drains so an idle frame allocates nothing
};

PoolState& state() {
    static PoolState* s = new PoolState();  // lives to the end of the process
    return *s;
}

}  // namespace

void AutoreleasePool::addObject(Ref* object) {
    if (object != nullptr) {
        state().pending.push_back(object);
    }
}

void AutoreleasePool::drain() {
    PoolState& s = state();
    // Destructors may autorelease more objects; keep going until nothing is left.
    while (!s.pending.empty()) {
        std::swap(s.pending, s.draining);
        for (Ref* object : s.draining) {
            object->release();
        }
        s.draining.clear();
    }
}

size_t AutoreleasePool::size() {
    return state().pending.size();
}

bool AutoreleasePool::contains(const Ref* object) {
    const auto& pending = state().pending;
    return std::find(pending.begin(), pending.end(), object) != pending.end();
}

PoolManager* PoolManager::getInstance() {
    static PoolManager manager;
    return &manager;
}

}  // namespace engine
