#pragma once
// The one seam for randomness. Game code never calls the C library's generators directly: it
// asks engine::random() for the current source. Production uses the C library (arc4random,
// srand48/lrand48) and a Mersenne twister for uniformInt; tests install a ScriptedRandom that
// hands out exact queued values; reproducible runs install a SeededRandom.

#include <cstdint>
#include <deque>
#include <memory>
#include <random>

namespace engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A uniformly distributed 32-bit value (the C library's arc4random by default).
    virtual uint32_t arc4random();
    // Seeds the lrand48 sequence (the C library's srand48 by default).
    virtual void srand48(long seed);
    // A value in [0, 2^31) from the seeded sequence (the C library's lrand48 by default).
    virtual long lrand48();
    // A value in [a, b], both ends included; a > b is answered with a.
    virtual int uniformInt(int a, int b);

  private:
    std::mt19937 m_twister{std::random_device{}()};
};

// The current source; never null.
RandomSource& random();
// Installs source as the current one (nullptr restores the C library source); returns the old.
std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source);

// Hands out queued values, per function, in the order queued. Asking for a value whose queue is
// empty is a fault in the test: it throws std::logic_error naming the function and how to queue
// one, which the test framework reports as a failure. srand48 only records the seeds.
class ScriptedRandom : public RandomSource {
  public:
    void pushArc4random(uint32_t value) { m_arc4.push_back(value); }
    void pushLrand48(long value) { m_lrand.push_back(value); }
    void pushUniformInt(int value) { m_uniform.push_back(value); }

    uint32_t arc4random() override;
    void srand48(long seed) override { m_seeds.push_back(seed); }
    long lrand48() override;
    // The queued value, which must lie in [a, b] (a value outside is a test fault as well).
    int uniformInt(int a, int b) override;

    size_t pendingArc4random() const { return m_arc4.size(); }
    size_t pendingLrand48() const { return m_lrand.size(); }
    size_t pendingUniformInt() const { return m_uniform.size(); }
    const std::deque<long>& seeds() const { return m_seeds; }

  private:
    std::deque<uint32_t> m_arc4;
    std::deque<long> m_lrand;
    std::deque<int> m_uniform;
    std::deque<long> m_seeds;
};

// Deterministic and fast (xoshiro256**, seeded through splitmix64): the same seed gives the same
// values on every machine. srand48 reseeds the lrand48 stream only.
class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed);

    uint32_t arc4random() override;
    void srand48(long seed) override;
    long lrand48() override;
    int uniformInt(int a, int b) override;

    uint64_t next();  // the raw 64-bit stream used by arc4random and uniformInt

  private:
    static void seedState(uint64_t seed, uint64_t (&state)[4]);
    static uint64_t step(uint64_t (&state)[4]);

    uint64_t m_state[4] = {};
    uint64_t m_lrandState[4] = {};
};

}  // namespace engine
