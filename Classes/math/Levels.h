#pragma once
// Levels and experience: every coin staked is one point of experience; leaving level L takes
// 2500 x (L^3 - (L-1)^3) points; the level sets the highest line bet of the bet ladder.
//
// Every function accepts any int level and treats it as clampLevel(level), so no input can
// overflow a result: the formulas stay exact up to kMaxLevel.

#include <cstdint>

namespace slotmath {

inline constexpr int kMinLevel = 1;
// The highest level. Every int result below stays exact up to here; the total experience of
// level 206 would no longer fit an int.
inline constexpr int kMaxLevel = 200;
// Threshold used when the level formula gives nothing positive.
inline constexpr int kFallbackLevelThreshold = 200;

int clampLevel(int level);

// Points needed to leave the level: 2500 at level 1, 17500 at 2, 47500 at 3.
int neededScoreForNextLevel(int level);
// Points of all levels below, counted at one tenth: 250 x (L-1)^3 (0 at level 1).
int totalExperiencesScore(int level);
// The stage's level threshold: neededScoreForNextLevel, or kFallbackLevelThreshold if that is
// 0 or less.
int levelPointThreshold(int level);
// The score the top bar shows: totalExperiencesScore + experience rounded half away from zero.
// Computed in double and clamped to the int range (negative or non-finite experience counts 0).
int scoreLabelValue(int level, double experience);
// Fill of the level bar, experience / threshold (not clamped; 1 or more means level reached).
double levelRatio(double experience, int threshold);
bool isLevelReached(double experience, int threshold);
// Coins paid when the level-up pop-up of the (new) level is dismissed: level x 50 + 150.
int levelCompleteBonus(int level);

struct MaxBetIndex {
    int maxIdx = 0;      // index into nBetArray of the highest line bet allowed
    int prevMaxIdx = 0;  // the index before this calculation
};

// The highest bet index for the level: the last ladder entry not above 10 x level^2
// (level 1 -> 10, 2 -> 40, 3 -> 70, 4 -> 100, 5-7 -> 200, 8-9 -> 500, 10-31 -> 1000,
// 32-70 -> 10000, 71-99 -> 50000, 100 and above -> 100000). prevMaxIdx is currentMaxIdx, so a
// caller can tell whether the level raised the maximum (also on reaching the top entry).
MaxBetIndex calcMaxBetIdx(int level, int currentMaxIdx);

struct LevelUp {
    int level = 1;            // the new level (kMaxLevel stays kMaxLevel)
    double experience = 0.0;  // experience restarts at 0: points above the threshold are dropped
    int threshold = 0;        // levelPointThreshold of the new level
    MaxBetIndex maxBet;       // calcMaxBetIdx of the new level
    int bonus = 0;            // levelCompleteBonus of the new level
};
LevelUp carryOutLevelUp(int level, int currentMaxIdx);

}  // namespace slotmath
