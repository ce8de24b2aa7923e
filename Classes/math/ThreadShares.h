// ThreadShares: a run of spins split into one contiguous share per thread. Share t plays spins
// [spins * t / threads, spins * (t + 1) / threads) through play(t, count, done), which keeps
// `done` at the spins it has played; progress, when set, hears the sum of every share's count
// about every 200 ms until all have ended. The shares come back in thread order, so a seeded
// run's figures do not depend on timing.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace slotmath {

template <class Share, class Play>
std::vector<Share> playInShares(int threadCount, std::uint64_t spins, Play play,
                                const std::function<void(std::uint64_t)>& progress) {
    const int threads = std::max(1, threadCount);
    std::vector<Share> shares(static_cast<std::size_t>(threads));
    std::vector<std::atomic<std::uint64_t>> done(static_cast<std::size_t>(threads));
    std::atomic<int> running{threads};
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        const auto n = static_cast<std::uint64_t>(threads);
        const std::uint64_t begin = spins * static_cast<std::uint64_t>(t) / n;
        const std::uint64_t end = spins * static_cast<std::uint64_t>(t + 1) / n;
        workers.emplace_back([&, t, begin, end] {
            std::atomic<std::uint64_t>& counter = done[static_cast<std::size_t>(t)];
            shares[static_cast<std::size_t>(t)] = play(t, end - begin, counter);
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
