/*
 * Draws random values through one replaceable source and implements three kinds of it: C library,
 * queued and seeded. random() returns the object in a process-wide slot and setRandomSource()
 * swaps that object, so a reference taken earlier still names the old source and lasts only as
 * long as its new owner keeps it. The seeded kind holds two states, so lrand48() draws do not
 * shift the values of arc4random() and uniformInt().
 */
#include "engine/base/Random.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

std::unique_ptr<RandomSource>& currentSlot() {
    // The slot is never destroyed, so destructors that run at program exit can still draw.
    static auto* slot = new std::unique_ptr<RandomSource>(std::make_unique<RandomSource>());
    return *slot;
}

[[noreturn]] void emptyQueue(const char* function, const char* pushName) {
    throw std::logic_error(std::string("ScriptedRandom: ") + function +
                           "() was called with no value queued; queue one with " + pushName +
                           "() before the code under test draws it");
}

uint64_t rotl(uint64_t x, int k) {
    // k must be 1 to 63; with 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

// Lemire's unbiased bounded draw in [0, range) from a 64-bit stream.
template <class Next>
uint64_t bounded(uint64_t range, Next next) {
    if (range == 0) {
        return next();  // the full 64-bit range
    }
    // This is 2^64 mod range. Refusing draws below it leaves a count of values divisible by range,
    // so no remainder is favoured: for range 10 the threshold is 6, and 0 to 5 are drawn again.
    const uint64_t threshold = (0 - range) % range;
    for (;;) {
        const uint64_t r = next();
        if (r >= threshold) {
            return r % range;
        }
    }
}

}  // namespace

uint32_t RandomSource::arc4random() {
    return ::arc4random();
}

void RandomSource::srand48(long seed) {
    ::srand48(seed);
}

long RandomSource::lrand48() {
    return ::lrand48();
}

int RandomSource::uniformInt(int a, int b) {
    // The distribution requires a <= b; equal bounds also return here, without advancing the
    // twister.
    if (a >= b) {
        return a;
    }
    std::uniform_int_distribution<int> dist(a, b);
    return dist(m_twister);
}

RandomSource& random() {
    return *currentSlot();
}

std::unique_ptr<RandomSource> setRandomSource(std::unique_ptr<RandomSource> source) {
    if (!source) {
        source = std::make_unique<RandomSource>();
    }
    return std::exchange(currentSlot(), std::move(source));
}

uint32_t ScriptedRandom::arc4random() {
    if (m_arc4.empty()) {
        emptyQueue("arc4random", "pushArc4random");
    }
    const uint32_t value = m_arc4.front();
    m_arc4.pop_front();
    return value;
}

long ScriptedRandom::lrand48() {
    if (m_lrand.empty()) {
        emptyQueue("lrand48", "pushLrand48");
    }
    const long value = m_lrand.front();
    m_lrand.pop_front();
    return value;
}

int ScriptedRandom::uniformInt(int a, int b) {
    if (m_uniform.empty()) {
        emptyQueue("uniformInt", "pushUniformInt");
    }
    const int value = m_uniform.front();
    m_uniform.pop_front();
    // The max() makes reversed bounds accept just a, the answer the other sources give:
    // uniformInt(5, 2) takes only 5.
    if (value < a || value > std::max(a, b)) {
        throw std::logic_error("ScriptedRandom: uniformInt(" + std::to_string(a) + ", " +
                               std::to_string(b) + ") got the queued value " +
                               std::to_string(value) + ", which lies outside the range");
    }
    return value;
}

SeededRandom::SeededRandom(uint64_t seed) {
    seedState(seed, m_state);
    seedState(seed ^ 0x5DEECE66DULL, m_lrandState);
}

void SeededRandom::seedState(uint64_t seed, uint64_t (&state)[4]) {
    uint64_t x = seed;
    // x differs for each word and the mixing is one-to-one, so at most one word is zero; from an
    // all-zero state step() would return 0 forever.
    for (uint64_t& word : state) {  // splitmix64
        x += 0x9E3779B97F4A7C15ULL;
        uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        word = z ^ (z >> 31);
    }
}

uint64_t SeededRandom::step(uint64_t (&s)[4]) {  // xoshiro256**
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

uint64_t SeededRandom::next() {
    return step(m_state);
}

uint32_t SeededRandom::arc4random() {
    return static_cast<uint32_t>(next() >> 32);
}

void SeededRandom::srand48(long seed) {
    seedState(static_cast<uint64_t>(seed), m_lrandState);
}

long SeededRandom::lrand48() {
    // Dropping 33 of 64 bits leaves 31, which keeps the result in [0, 2^31).
    return static_cast<long>(step(m_lrandState) >> 33);
}

int SeededRandom::uniformInt(int a, int b) {
    if (a >= b) {
        return a;
    }
    // Widened before subtracting, since the full int range spans 2^32 values and would overflow
    // int.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
    return static_cast<int>(a + static_cast<int64_t>(bounded(range, [this] { return next(); })));
}

}  // namespace engine
