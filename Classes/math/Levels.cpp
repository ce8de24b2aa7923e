/*
 * Turns a player level into experience thresholds, the displayed score, the bet limit and the
 * level-up reward. Levels pass through clampLevel before they enter a formula, which keeps the int
 * results in range. carryOutLevelUp combines the others, deriving everything it returns from the
 * raised level.
 */
#include "math/Levels.h"

#include <cmath>
#include <limits>

#include "math/GameTables.h"

namespace slotmath {

int clampLevel(int level) {
    if (level < kMinLevel) {
        return kMinLevel;
    }
    return level > kMaxLevel ? kMaxLevel : level;
}

int neededScoreForNextLevel(int level) {
    double l = clampLevel(level);
    return static_cast<int>((l * l * l - (l - 1) * (l - 1) * (l - 1)) * 2500.0);
}

int totalExperiencesScore(int level) {
    std::int64_t below = clampLevel(level) - 1;
    return static_cast<int>(250 * below * below * below);
}

int levelPointThreshold(int level) {
    int needed = neededScoreForNextLevel(level);
    return needed <= 0 ? kFallbackLevelThreshold : needed;
}

int scoreLabelValue(int level, double experience) {
    // NaN, infinite and negative experience become 0 here, so the sum stays finite and
    // non-negative and the cast below is defined once the upper limit is checked.
    double points = std::isfinite(experience) && experience > 0 ? std::round(experience) : 0.0;
    double label = static_cast<double>(totalExperiencesScore(level)) + points;
    if (label >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(label);
}

double levelRatio(double experience, int threshold) {
    return experience / static_cast<double>(threshold > 0 ? threshold : kFallbackLevelThreshold);
}

bool isLevelReached(double experience, int threshold) {
    return levelRatio(experience, threshold) >= 1.0;
}

int levelCompleteBonus(int level) {
    return clampLevel(level) * 50 + 150;
}

MaxBetIndex calcMaxBetIdx(int level, int currentMaxIdx) {
    MaxBetIndex out;
    out.prevMaxIdx = currentMaxIdx;
    float a = std::pow(static_cast<float>(clampLevel(level)), 2.0f) * 10.0f;
    // Stays the top index when no ladder entry exceeds the limit, as from level 100 on.
    out.maxIdx = kBetLevels - 1;
    for (int i = 0; i < kBetLevels; ++i) {
        // An entry equal to the limit is still allowed. Level 5 gives 250: the first larger entry
        // is 500 at index 11, so maxIdx is 10, a bet of 200.
        if (nBetArray[static_cast<std::size_t>(i)] > a) {
            out.maxIdx = i - 1;  // level 1 gives a = 10, so i is at least 4 here
            break;
        }
    }
    return out;
}

LevelUp carryOutLevelUp(int level, int currentMaxIdx) {
    LevelUp up;
    // Must come first, as the steps below read up.level: from level 1 it becomes 2, with threshold
    // 17500 and bonus 250.
    up.level = clampLevel(level) < kMaxLevel ? clampLevel(level) + 1 : kMaxLevel;
    up.experience = 0.0;
    up.threshold = levelPointThreshold(up.level);
    up.maxBet = calcMaxBetIdx(up.level, currentMaxIdx);
    up.bonus = levelCompleteBonus(up.level);
    return up;
}

}  // namespace slotmath
