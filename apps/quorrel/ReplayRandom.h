#pragma once
// The random source of a --seed run: every number follows from the seed alone. The game
// reseeds its lrand48 stream from the clock at launch; here that reseeding uses the seed
// instead, so two runs with the same seed and the same script draw the same numbers.

#include <cstdint>

#include "engine/base/Random.h"

namespace quorrelapp {

class ReplayRandom final : public engine::SeededRandom {
  public:
    explicit ReplayRandom(uint64_t seed) : SeededRandom(seed), m_seed(seed) {}
    void srand48(long /*clockSeed*/) override { SeededRandom::srand48(static_cast<long>(m_seed)); }

  private:
    uint64_t m_seed;
};

}  // namespace quorrelapp
