#pragma once
// HostApplication: the platform application around the game (advertisements, the store page,
// free coins and boosters, the unlock-all switch). Every call returns at once; results come
// back later through GameUtils' callbacks (onCoinBonus, onBoosterBonus, onShowAdsFinished),
// always on the main thread. Three hosts implement it: JniHost (the phone app, in the core
// library), DesktopHost (the desktop game, installed by its launch) and RecordingHost (tests).

#include <string>

class HostApplication {
  public:
    virtual ~HostApplication() = default;
    virtual void showAds() = 0;
    // wins and won are decimal texts: winning spins since the stage opened, 1 if this spin won.
    // The host answers with onShowAdsFinished.
    virtual void showAdsEverySpin(const std::string& wins, const std::string& won) = 0;
    virtual void showAppLovinAds() = 0;
    virtual void showMoreGame() = 0;
    virtual void rateApp() = 0;
    virtual void getFreeCoins() = 0;
    virtual void showChartBoost() = 0;
    virtual void getFreeCoinsByVideos() = 0;
    // The host's raw answer; only 1 means every stage is unlocked.
    virtual int unlockAllStage() = 0;
    virtual void getFreeBooster() = 0;
    virtual void forcePreloadAllAds() = 0;
};
