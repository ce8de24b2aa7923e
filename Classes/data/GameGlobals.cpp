/*
 * Defines the process-wide game state with its values from before the profile is loaded, and can
 * put them back. Each starting value appears twice, here and in resetGameGlobals(), and both
 * places must change together.
 */
#include "data/GameGlobals.h"

double g_rMyBalance = 150.0;
int g_nBoostNum = 0;
int g_nLevel = 1;
double g_rSumTotalBet = 0.0;
double g_rTmpTotalBet = 0.0;
int g_nThemeSelectNum = 0;
int g_nGameStage = 5;
int g_nBonusTimeSec = 3600;
bool g_fSound = true;
bool g_fMusic = true;
int g_nPageState = 0;
bool g_fDailyBonusDue = false;
bool g_fDailyBonusDisp = false;
float g_rX = kLayoutScaleX;
float g_rY = kLayoutScaleY;
float g_rScale = 1.0f;

// Stage index 5 on page 4 gives machine 6; on page 2 it gives 0.
int machineOnScreen() {
    return g_nPageState == 3 || g_nPageState == 4 ? g_nGameStage + 1 : 0;
}

void resetGameGlobals() {
    g_rMyBalance = 150.0;
    g_nBoostNum = 0;
    g_nLevel = 1;
    g_rSumTotalBet = 0.0;
    g_rTmpTotalBet = 0.0;
    g_nThemeSelectNum = 0;
    g_nGameStage = 5;
    g_nBonusTimeSec = 3600;
    g_fSound = true;
    g_fMusic = true;
    g_nPageState = 0;
    g_fDailyBonusDue = false;
    g_fDailyBonusDisp = false;
    g_rX = kLayoutScaleX;
    g_rY = kLayoutScaleY;
    g_rScale = 1.0f;
}
