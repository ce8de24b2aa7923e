// A fast seeded generator for simulation: xoshiro256** seeded through splitmix64, with the
// 2^128-step jump that gives each thread its own stream. Each call of next32() is one
// arc4random()-like 32-bit value (the two halves of one 64-bit output in turn).
#pragma once

#include <array>
#include <cstdint>

namespace slotmath {

class Xoshiro256 {
  public:
    explicit Xoshiro256(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        std::uint64_t x = seed;
        for (std::uint64_t& s : m_s) {
            x += 0x9e3779b97f4a7c15ULL;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
            s = z ^ (z >> 31);
        }
        m_kept.kept = false;
    }

    std::uint64_t next64() {
        const std::uint64_t result = rotl(m_s[1] * 5, 7) * 9;
        const std::uint64_t t = m_s[1] << 17;
        m_s[2] ^= m_s[0];
        m_s[3] ^= m_s[1];
        m_s[1] ^= m_s[2];
        m_s[0] ^= m_s[3];
        m_s[2] ^= t;
        m_s[3] = rotl(m_s[3], 45);
        return result;
    }

    // The high half of the last 64-bit output while next32() has not yet returned it.
    struct KeptHalf {
        bool kept = false;
        std::uint32_t value = 0;
    };

    std::uint32_t next32() { return next32(m_kept); }

    // next32() with its kept half held by the caller (keptHalf() to take it, keepHalf() to
    // hand it back): a caller that knows whether a half is kept at each call (a run of an even
    // count of values) lets the compiler drop the test.
    std::uint32_t next32(KeptHalf& half) {
        if (half.kept) {
            half.kept = false;
            return half.value;
        }
        const std::uint64_t v = next64();
        half = KeptHalf{true, static_cast<std::uint32_t>(v >> 32)};
        return static_cast<std::uint32_t>(v);
    }
    KeptHalf keptHalf() const { return m_kept; }
    void keepHalf(KeptHalf half) { m_kept = half; }

    std::uint32_t operator()() { return next32(); }

    // Moves on by n values of next32(), as n calls would.
    void discard32(std::uint64_t n) {
        if (n > 0 && m_kept.kept) {
            m_kept.kept = false;
            --n;
        }
        for (; n >= 2; n -= 2) {
            next64();
        }
        if (n == 1) {
            next32();
        }
    }

    // Uniform integer in [0, n) without bias (n > 0).
    std::uint32_t below(std::uint32_t n) {
        const std::uint32_t limit = static_cast<std::uint32_t>(-n) % n;  // 2^32 mod n
        for (;;) {
            const std::uint32_t v = next32();
            if (v >= limit) {
                return v % n;
            }
        }
    }

    // Advances the state by 2^128 outputs: streams that are jumped 0, 1, 2 ... times apart
    // never overlap in practice.
    void jump() {
        static constexpr std::array<std::uint64_t, 4> kJump = {
            0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL, 0xa9582618e03fc9aaULL,
            0x39abdc4529b1661cULL};
        std::array<std::uint64_t, 4> s{};
        for (std::uint64_t word : kJump) {
            for (int b = 0; b < 64; ++b) {
                if (word & (std::uint64_t{1} << b)) {
                    for (int i = 0; i < 4; ++i) {
                        s[static_cast<std::size_t>(i)] ^= m_s[static_cast<std::size_t>(i)];
                    }
                }
                next64();
            }
        }
        m_s = s;
        m_kept.kept = false;
    }

  private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> m_s{};
    KeptHalf m_kept;
};

}  // namespace slotmath
