/*
 * Checks the reference counting of Ref objects from creation to deletion. A create function leaves
 * a new object with one reference that belongs to the autorelease pool, drain gives that reference
 * up, and retain or a RefPtr keeps the object beyond it. A live-instance counter shows the moment
 * of deletion, so the tests depend on starting with an empty pool.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

namespace {

// Counts live instances and records what init saw, to check the creation convention.
class Probe : public engine::Ref {
  public:
    static Probe* create(bool succeed) { return engine::createObject<Probe>(succeed); }
    Probe() { ++s_alive; }
    ~Probe() override { --s_alive; }
    bool init(bool succeed) {
        // Recorded inside init, because the point is what init finds after construction, not what
        // the fields hold later.
        sawZeroFields = m_count == 0 && m_flag == false && m_pointer == nullptr && m_real == 0.0;
        return succeed;
    }

    static inline int s_alive = 0;
    bool sawZeroFields = false;

  private:
    int m_count = 0;
    bool m_flag = false;
    void* m_pointer = nullptr;
    double m_real = 0.0;
};

// Keeps its constructor and init protected to show that the create macro works from inside the
// class. Its create takes no argument, so a static switch decides whether init succeeds.
class ProtectedInit : public engine::Ref {
  public:
    ENGINE_CREATE_FUNC(ProtectedInit)
    static inline bool s_succeed = true;

  protected:
    ProtectedInit() = default;
    bool init() { return s_succeed; }
};

class RefTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::AutoreleasePool::drain(); }
    void TearDown() override { engine::AutoreleasePool::drain(); }
};

TEST_F(RefTest, CreateReturnsNullAndDeletesWhenInitFails) {
    EXPECT_EQ(Probe::create(false), nullptr);
    EXPECT_EQ(Probe::s_alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::size(), 0u);

    ProtectedInit::s_succeed = false;
    EXPECT_EQ(ProtectedInit::create(), nullptr);
    // The switch is static and outlives the test, so it is set back before the succeeding call.
    ProtectedInit::s_succeed = true;
    EXPECT_NE(ProtectedInit::create(), nullptr);
}

TEST_F(RefTest, CreatedObjectStartsZeroAndLivesUntilThePoolDrains) {
    Probe* probe = Probe::create(true);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->sawZeroFields);
    // The one reference is the pool's, which is why the drain below deletes the object.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::contains(probe));
    EXPECT_EQ(Probe::s_alive, 1);
    engine::AutoreleasePool::drain();
    EXPECT_EQ(Probe::s_alive, 0);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrainAndDiesAtTheLastRelease) {
    Probe* probe = Probe::create(true);
    // Raises the count to 2: the first drain takes it to 1, and the release at the end takes it to
    // 0.
    probe->retain();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(Probe::s_alive, 1);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    engine::AutoreleasePool::drain();  // a second drain must not release it again
    EXPECT_EQ(Probe::s_alive, 1);
    probe->release();
    EXPECT_EQ(Probe::s_alive, 0);
}

// An object whose destructor autoreleases another object: the same drain releases both.
class Chain : public engine::Ref {
  public:
    ~Chain() override {
        if (next != nullptr) {
            next->autorelease();
        }
    }
    Probe* next = nullptr;
};

TEST_F(RefTest, ObjectsAutoreleasedDuringTheDrainAreReleasedInTheSameDrain) {
    auto* chain = new Chain();
    chain->next = new Probe();
    // The count of 1 from new now belongs to the pool. Draining deletes the chain, whose
    // destructor adds the probe to the pool while it is being drained.
    chain->autorelease();
    engine::AutoreleasePool::drain();
    EXPECT_EQ(Probe::s_alive, 0);
    EXPECT_EQ(engine::AutoreleasePool::size(), 0u);
}

TEST_F(RefTest, RefPtrHoldsOneReference) {
    Probe* probe = Probe::create(true);
    {
        // The count goes from the pool's 1 to 2 here and to 3 with the copy. A move passes the
        // reference on without changing it, reset drops to 2, the drain to 1, and the end of the
        // block, where this pointer goes, to 0.
        engine::RefPtr<Probe> a(probe);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        engine::RefPtr<Probe> b = a;
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        engine::RefPtr<Probe> c = std::move(b);
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        EXPECT_FALSE(b);
        c = c.get();  // self-assignment keeps the object alive
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        c.reset();
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        engine::AutoreleasePool::drain();
        EXPECT_EQ(Probe::s_alive, 1);
    }
    EXPECT_EQ(Probe::s_alive, 0);
}

}  // namespace
