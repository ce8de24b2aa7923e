// The host's callbacks from other threads: merged while they wait, delivered on the main thread
// at the next frame, nothing lost, one posted delivery however many arrive.

#include "host/jni/HostCallbackInbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RecordingListener.h"
#include "data/GameGlobals.h"
#include "engine/director/Director.h"
#include "engine/director/MainThread.h"
#include "host/GameUtils.h"

namespace {

// Checks HostCallbackInbox by what a RecordingListener hears. Calls made on the main thread reach
// the listener at once, while calls from another thread wait, merged, behind a single post until
// stepFrame runs on the main thread. The fixture resets the director and installs the listener
// before each test. fromAnotherThread joins its thread, so its calls have all been made by the
// time a test looks at the pending count or steps a frame.
class HostCallbackInboxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director->reset();  // this thread is the main thread, nothing is waiting
        g_rMyBalance = 1000.0f;
        g_nBoostNum = 0;
        GameUtils::getInstance()->setGameListener(&screen);
    }
    void TearDown() override {
        // GameUtils holds a plain pointer to `screen`, which dies with the fixture, so the pointer
        // is taken back first.
        GameUtils::getInstance()->setGameListener(nullptr);
        director->reset();
    }

    // Runs `calls` on a thread of its own and waits for it.
    static void fromAnotherThread(const std::function<void()>& calls) {
        std::thread host(calls);
        host.join();
    }

    void frame() { director->stepFrame(1.0f / 60); }

    engine::Director* director = engine::Director::getInstance();
    RecordingListener screen;
};

TEST_F(HostCallbackInboxTest, OnTheMainThreadACallbackIsDeliveredAtOnce) {
    HostCallbackInbox::addCoins(1000);
    HostCallbackInbox::addBoosters(3);
    HostCallbackInbox::adsFinished();
    EXPECT_EQ(screen.events, (std::vector<std::string>{"coins 1000", "boosters 3", "adsFinished"}));
    // The direct path leaves no post behind, so the next frame has nothing to repeat.
    EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
}

TEST_F(HostCallbackInboxTest, CallbacksFromAnotherThreadAreMergedAndDeliveredAtTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void()> calls;
        // Each inner list is what one frame must deliver; an empty one is a frame that must stay
        // silent.
        std::vector<std::vector<std::string>> framesHear;  // frame by frame
    };
    const Case cases[] = {
        {"coins add up, negative grants too",
         [] {
             HostCallbackInbox::addCoins(500);
             HostCallbackInbox::addCoins(700);
             // 500 + 700 - 200 = 1000, heard as one event.
             HostCallbackInbox::addCoins(-200);
         },
         {{"coins 1000"}, {}}},
        {"each kind once, coins then boosters then the advert, whatever the order of arrival",
         [] {
             HostCallbackInbox::adsFinished();
             HostCallbackInbox::addBoosters(20);
             HostCallbackInbox::adsFinished();
             HostCallbackInbox::addCoins(1000);
             HostCallbackInbox::addBoosters(5);
         },
         {{"coins 1000", "boosters 25", "adsFinished"}, {}}},
        {"a grant of nothing is still heard",
         [] {
             HostCallbackInbox::addCoins(10);
             // The total is back at 0 but must still be announced, so a total of zero cannot stand
             // for "nothing arrived".
             HostCallbackInbox::addCoins(-10);
             HostCallbackInbox::addBoosters(0);
         },
         {{"coins 0", "boosters 0"}, {}}},
        {"a sum past an int is handed over an int's worth a frame",
         [] {
             // The sum is 2 x 2147483647 + 5 = 4294967299, while the listener takes an int. Two
             // frames therefore carry INT_MAX each and a third the remaining 5; the boosters fit
             // and go out whole in the first.
             HostCallbackInbox::addCoins(INT_MAX);
             HostCallbackInbox::addCoins(INT_MAX);
             HostCallbackInbox::addCoins(5);
             HostCallbackInbox::addBoosters(7);
         },
         {{"coins " + std::to_string(INT_MAX), "boosters 7"},
          {"coins " + std::to_string(INT_MAX)},
          {"coins 5"},
          {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs once per test, not per case, so each case puts the starting state back
        // itself.
        screen.events.clear();
        g_rMyBalance = 1000.0f;
        g_nBoostNum = 0;
        fromAnotherThread(c.calls);
        EXPECT_TRUE(screen.events.empty()) << "nothing is delivered on the host's thread";
        EXPECT_EQ(engine::MainThread::pendingCount(), 1u);
        for (const std::vector<std::string>& heard : c.framesHear) {
            screen.events.clear();
            frame();
            EXPECT_EQ(screen.events, heard);
        }
        EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
    }
}

TEST_F(HostCallbackInboxTest,
       AMillionCallbacksFromFourThreadsWhileFramesRunLoseNothingAndWaitInOnePost) {
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 250'000;
    // Counts the threads still calling. Each one lowers it after its last callback, so once it
    // reads 0 no new callback can arrive.
    std::atomic<int> running{kThreads};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&running] {
            for (int i = 0; i < kCallsEach; ++i) {
                HostCallbackInbox::addCoins(1);
                HostCallbackInbox::addBoosters(2);
                HostCallbackInbox::adsFinished();
            }
            --running;
        });
    }
    std::size_t mostWaiting = 0;
    while (running > 0) {
        // Sampled before the frame empties the queue, while the other threads keep adding.
        mostWaiting = std::max(mostWaiting, engine::MainThread::pendingCount());
        frame();
    }
    for (std::thread& host : hosts) {
        host.join();
    }
    // Picks up what arrived after the loop's last frame. At most 1,000,000 coins and 2,000,000
    // boosters can be waiting, which fits an int, so one frame is enough.
    frame();
    EXPECT_LE(mostWaiting, 1u);
    EXPECT_EQ(engine::MainThread::pendingCount(), 0u);
    long long coins = 0;
    long long boosters = 0;
    // How the callbacks split over the frames depends on timing, so the amounts are summed rather
    // than the events compared. The adverts are left out of the sums, since merged ones keep no
    // count.
    for (const std::string& event : screen.events) {
        ASSERT_EQ(event.find("OFF THE MAIN THREAD"), std::string::npos) << event;
        // rfind with position 0 is a prefix test; 6 and 9 are the lengths of the two prefixes.
        if (event.rfind("coins ", 0) == 0) {
            coins += std::stoll(event.substr(6));
        } else if (event.rfind("boosters ", 0) == 0) {
            boosters += std::stoll(event.substr(9));
        }
    }
    EXPECT_EQ(coins, 1LL * kThreads * kCallsEach);
    EXPECT_EQ(boosters, 2LL * kThreads * kCallsEach);
}

TEST_F(HostCallbackInboxTest, ADeliveryDroppedByAResetTakesItsCallbacksAlongButNotTheNextOnes) {
    fromAnotherThread([] { HostCallbackInbox::addCoins(1000); });
    director->reset();
    // Installed again after the reset, so that silence in the next frame means the delivery is
    // gone and not that nobody is listening.
    GameUtils::getInstance()->setGameListener(&screen);
    frame();
    EXPECT_TRUE(screen.events.empty());

    // Would stay unheard if the inbox still took the dropped post for a waiting one and made no
    // new one. Hearing "boosters 20" alone also shows that the 1000 coins do not come back.
    fromAnotherThread([] { HostCallbackInbox::addBoosters(20); });
    frame();
    EXPECT_EQ(screen.events, (std::vector<std::string>{"boosters 20"}));
}

}  // namespace
