/*
 * Checks how work handed over from other threads, or put off on the main thread, gets run.
 * Callbacks append to a local journal or bump a counter, and the tests compare that record before
 * and after director()->stepFrame, which drains the queue. The queue survives a stopped animation
 * but not a director reset.
 */
#include "engine/director/MainThread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/director/Director.h"

namespace {

using engine::MainThread;

class MainThreadTest : public coretest::DirectorTest {};

TEST_F(MainThreadTest, WorkFromOtherThreadsRunsOnTheMainThreadAtTheNextFrameInOrder) {
    std::vector<std::string> journal;
    // Starts as true so that the later check passes only if the worker really stored false.
    bool otherThreadIsMain = true;
    std::thread worker([&] {
        otherThreadIsMain = MainThread::isCurrent();
        for (const char* name : {"first", "second", "third"}) {
            // The name is captured by value because the closure runs long after the loop variable
            // has moved on.
            MainThread::runOrPost([&journal, name] {
                journal.push_back(std::string(name) +
                                  (MainThread::isCurrent() ? "@main" : "@other"));
            });
        }
    });
    // Joining first means the journal and the flag are read with no other thread still running.
    worker.join();
    EXPECT_TRUE(MainThread::isCurrent());
    EXPECT_FALSE(otherThreadIsMain);
    EXPECT_TRUE(journal.empty()) << "nothing runs on the worker or before the frame";
    EXPECT_EQ(MainThread::pendingCount(), 3u);

    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@main", "second@main", "third@main"}));
    EXPECT_EQ(MainThread::pendingCount(), 0u);
}

TEST_F(MainThreadTest, OnTheMainThreadRunOrPostRunsAtOnceAndPostWaitsForTheFrame) {
    std::vector<std::string> journal;
    MainThread::runOrPost([&] { journal.push_back("now"); });
    MainThread::post([&] {
        journal.push_back("next frame");
        // Work posted from inside a drain goes to the following frame, so a callback that reposts
        // itself cannot keep one frame busy forever.
        MainThread::post([&] { journal.push_back("the frame after"); });  // posted while running
    });
    EXPECT_EQ(journal, std::vector<std::string>{"now"});
    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"now", "next frame"}));
    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"now", "next frame", "the frame after"}));
}

TEST_F(MainThreadTest, StoppedAnimationKeepsTheWorkAndResetDropsIt) {
    int runs = 0;
    director()->stopAnimation();
    MainThread::post([&] { ++runs; });
    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(runs, 0) << "no frame, no work (the app is in the background)";
    director()->startAnimation();
    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(runs, 1);

    MainThread::post([&] { ++runs; });
    // The reset discards the queued increment, so the counter stays at 1 although another frame is
    // stepped.
    director()->reset();
    director()->stepFrame(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
