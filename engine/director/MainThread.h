#pragma once
// MainThread: the thread that runs the frames, and the one safe way for other threads to hand
// work to it.
//
// The main thread is the thread that created the Director (adoptCurrentThread() makes another
// one it). post() may be called from any thread, the main thread included: the function runs on
// the main thread when the next frame starts (Director::stepFrame, after a scene change and
// before the Scheduler), functions in the order they were posted. A function posted while the
// queue runs waits for the following frame. While the animation is stopped no frame runs, so
// posted work waits until it starts again. Director::reset() drops work not yet run.
// Every function here is thread-safe; runPending() belongs to the main thread.

#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
  public:
    // Makes the calling thread the main thread.
    static void adoptCurrentThread();
    // Whether the calling thread is the main thread (false while none has been adopted).
    static bool isCurrent();

    static void post(std::function<void()> function);
    // Runs the function at once when called on the main thread, otherwise posts it.
    static void runOrPost(std::function<void()> function);

    // Runs the functions posted so far (main thread; the Director calls it once a frame). An
    // idle call allocates nothing.
    static void runPending();
    static void discardPending();
    static std::size_t pendingCount();
};

}  // namespace engine
