// An idle machine's frame allocates nothing: a player who leaves the game open on a machine
// costs no allocation per frame, however long it stays.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/ResourcePaths.h"
#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "stage/BaseStage.h"
#include "support/CountingAllocator.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class IdleMachineFrameTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        m_data = std::filesystem::temp_directory_path() /
                 ("quorrel_idle_frame_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_data);
        std::filesystem::create_directories(m_data);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(QUORREL_SOURCE_DIR);
        files->setSearchPaths(resourceSearchPaths());
        files->setWritablePath(m_data.string());
        director()->setBackend(&m_backend);
        resetGameGlobals();
        g_nGameStage = GetParam();
        g_rMyBalance = 1e9;
        director()->runWithScene(BaseStage::scene());
        ASSERT_NE(BaseStage::instance(), nullptr);
        for (int i = 0; i < 120; ++i) {
            director()->stepFrame(kFrame);  // the opening settles
        }
        ASSERT_TRUE(BaseStage::instance()->isContinueProcess());
    }
    void TearDown() override {
        director()->reset();
        engine::AutoreleasePool::drain();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        resetGameGlobals();
        std::error_code ec;
        std::filesystem::remove_all(m_data, ec);
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

  private:
    std::filesystem::path m_data;
    engine::NullBackend m_backend;
};

TEST_P(IdleMachineFrameTest, AllocatesNothing) {
    const long before = benchsupport::allocationCount();
    for (int i = 0; i < 600; ++i) {
        director()->stepFrame(kFrame);
    }
    EXPECT_EQ(benchsupport::allocationCount() - before, 0) << "in 600 idle frames";
}

// The counter counts: a frame that did allocate would be seen.
TEST(CountingAllocator, CountsEveryOperatorNew) {
    static int* volatile single;  // through a volatile, so no pair can be elided
    static char* volatile array;
    const long before = benchsupport::allocationCount();
    single = new int(1);
    array = new char[3];
    delete single;
    delete[] array;
    EXPECT_EQ(benchsupport::allocationCount() - before, 2);
}

// Every machine, the first to the sixth.
INSTANTIATE_TEST_SUITE_P(Machines, IdleMachineFrameTest, ::testing::Range(0, 6));

}  // namespace
