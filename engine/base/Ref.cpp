/*
 * Counts the owners of an object, which deletes itself when release() takes the count to zero.
 */
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(m_referenceCount > 0, "retain() of an object that was already deleted");
    ++m_referenceCount;
}

void Ref::release() {
    ENGINE_ASSERT(m_referenceCount > 0, "release() of an object that was already deleted");
    --m_referenceCount;
    if (m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // No retain() here: the caller's own reference passes to the pool.
    AutoreleasePool::addObject(this);
    return this;
}

}  // namespace engine
