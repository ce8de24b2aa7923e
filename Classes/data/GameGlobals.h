#pragma once
// The game's process-wide state: the player's progress while the game runs (mirrored in the
// profile, see AppSettings), the stage being played, the collect countdown, the sound
// switches, which screen hosts shared pop-ups, the daily-gift flags and the fixed layout
// factors. Main thread only.
//
// Money and experience are double: every whole coin stays exact far beyond any balance the
// game can reach (a float would start losing coins above 16,777,216).

// Player progress (loaded from the profile at launch).
extern double g_rMyBalance;    // coins
extern int g_nBoostNum;        // boosters owned
extern int g_nLevel;           // player level, 1 and up
extern double g_rSumTotalBet;  // experience collected in the current level
extern double g_rTmpTotalBet;  // its copy for the level bar
extern int g_nThemeSelectNum;  // stage number 1-6 last opened

extern int g_nGameStage;        // stage index 0-5 being played
extern int g_nBonusTimeSec;     // seconds until the collect bonus; 0 means it can be taken
extern bool g_fSound;           // sound effects on
extern bool g_fMusic;           // music on
extern int g_nPageState;        // 1 loading, 2 lobby, 3 stage, 4 paytable
extern bool g_fDailyBonusDue;   // a daily gift is due
extern bool g_fDailyBonusDisp;  // the daily gift pop-up is up

// Layout factors for positions written for a 480-wide layout, fixed at launch.
extern float g_rX;
extern float g_rY;
extern float g_rScale;  // font size factor

inline constexpr float kLayoutScaleX = 1.1833333f;  // 568 / 480
inline constexpr float kLayoutScaleY = 1.0f;

// The machine (1-6) on the screen now: g_nGameStage + 1 while a machine or its paytable is
// up (g_nPageState 3 or 4), 0 anywhere else (the lobby, the start).
int machineOnScreen();

// Puts every global back to its value before the profile is loaded (for tests).
void resetGameGlobals();
