// ThreadShares: a run of spins split into a fixed number of contiguous shares, which the threads
// take one after the other until none is left. Share s of n plays spins
// [spins * s / n, spins * (s + 1) / n) through play(s, count, done), which keeps `done` at the
// spins it has played; n is shareCountFor(threads), so it does not depend on the threads for up
// to kRunShares of them. A thread that finishes early takes the next share instead of waiting:
// the run ends with its fastest threads' work, not its slowest's. progress, when set, hears the
// sum of every share's count about every 200 ms until all have ended. The shares come back in
// share order, whichever thread played each, so a seeded run's figures depend on neither timing
// nor (up to kRunShares threads) the thread count.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace slotmath {

inline constexpr int kRunShares = 128;

// The shares a run on `threads` threads is split into: kRunShares, or one per thread beyond.
constexpr int shareCountFor(int threads) {
    return std::max(kRunShares, threads);
}

template <class Share, class Play>
std::vector<Share> playInShares(int threadCount, std::uint64_t spins, Play play,
                                const std::function<void(std::uint64_t)>& progress) {
    const int shareCount = shareCountFor(threadCount);
    const int threads = std::clamp(threadCount, 1, shareCount);
    std::vector<Share> shares(static_cast<std::size_t>(shareCount));
    std::vector<std::atomic<std::uint64_t>> done(static_cast<std::size_t>(shareCount));
    std::atomic<int> nextShare{0};
    std::atomic<int> running{threads};
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            const auto n = static_cast<std::uint64_t>(shareCount);
            for (int s = nextShare.fetch_add(1); s < shareCount; s = nextShare.fetch_add(1)) {
                const std::uint64_t begin = spins * static_cast<std::uint64_t>(s) / n;
                const std::uint64_t end = spins * static_cast<std::uint64_t>(s + 1) / n;
                shares[static_cast<std::size_t>(s)] =
                    play(s, end - begin, done[static_cast<std::size_t>(s)]);
            }
            running.fetch_sub(1, std::memory_order_release);
        });
    }
    if (progress) {
        while (running.load(std::memory_order_acquire) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::uint64_t sum = 0;
            for (const auto& c : done) {
                sum += c.load(std::memory_order_relaxed);
            }
            progress(sum);
        }
    }
    for (std::thread& w : workers) {
        w.join();
    }
    return shares;
}

}  // namespace slotmath
