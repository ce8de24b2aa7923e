#pragma once
// Ref: the intrusive reference count every engine object shares.
//
// A new object starts with one reference owned by its creator. autorelease() hands that
// reference to the autorelease pool, which gives it back (release) when the Director drains
// the pool at the end of a frame, so a freshly created object lives at least until then unless
// someone retains it. release() deletes the object when the count reaches zero.
//
// Creation convention: every class offers `static T* create(args)` that allocates without
// throwing, runs the virtual `bool init(args)` and returns the object autoreleased, or nullptr
// when allocation or init fails (the object is then deleted). Fields start at zero through
// default member initialisers. ENGINE_CREATE_FUNC(T) writes the argument-less create(); for
// other signatures call engine::createObject<T>(args...) from the class's own create().

#include <cstdint>
#include <new>
#include <utility>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Gives up one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return m_referenceCount; }

  protected:
    Ref() = default;

  private:
    unsigned m_referenceCount = 1;
};

// Allocates T without throwing, calls init(args...), autoreleases on success. Returns nullptr
// (and deletes the object) when allocation or init fails. init must be reachable from here:
// public, or make this function a friend, or use ENGINE_CREATE_FUNC inside the class.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine

// Declares `static T* create()` following the creation convention; usable with a protected init.
#define ENGINE_CREATE_FUNC(T)                  \
    static T* create() {                       \
        auto* object = new (std::nothrow) T(); \
        if (object == nullptr) {               \
            return nullptr;                    \
        }                                      \
        if (!object->init()) {                 \
            delete object;                     \
            return nullptr;                    \
        }                                      \
        object->autorelease();                 \
        return object;                         \
    }
