/*
 * Carries closures from other threads to one adopted thread through a single mutex-guarded queue.
 * Posting appends under the lock; draining swaps the whole batch out and runs it with the lock
 * released, so a running function may post again without deadlocking on the non-recursive mutex.
 */
#include "engine/director/MainThread.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::thread::id mainThread;  // default-constructed: no thread
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> running;  // only touched by runPending
};

Queue& queue() {
    static Queue* instance = new Queue();  // never destroyed: other threads may post at exit
    return *instance;
}

}  // namespace

void MainThread::adoptCurrentThread() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.mainThread = std::this_thread::get_id();
}

bool MainThread::isCurrent() {
    Queue& q = queue();
    // Locked because adoptCurrentThread() may write the id from another thread.
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.mainThread == std::this_thread::get_id();
}

void MainThread::post(std::function<void()> function) {
    if (!function) {
        return;
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.posted.push_back(std::move(function));
}

void MainThread::runOrPost(std::function<void()> function) {
    if (isCurrent()) {
        if (function) {
            function();
        }
    } else {
        // post() ignores an empty function, so both branches accept one and do nothing.
        post(std::move(function));
    }
}

void MainThread::runPending() {
    Queue& q = queue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        if (q.posted.empty()) {
            return;
        }
        // running was left empty but with its capacity, so posted gets that buffer back and
        // functions posted from here on form the next batch.
        std::swap(q.posted, q.running);
    }
    for (std::function<void()>& function : q.running) {
        function();
    }
    q.running.clear();
}

void MainThread::discardPending() {
    Queue& q = queue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        std::swap(dropped, q.posted);
    }
    // Destroyed outside the lock: a captured object's destructor may post again.
}

std::size_t MainThread::pendingCount() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.posted.size();
}

}  // namespace engine
