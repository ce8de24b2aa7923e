#pragma once
// DesktopHost: the desktop game's host, so every host button does something on a PC.
//
// - showAdsEverySpin: there are no adverts, so the advert is reported finished at the next
//   frame, on the main thread (never inside the spin's own code).
// - getFreeCoins and getFreeCoinsByVideos grant kFreeCoins coins, getFreeBooster grants
//   kFreeBoosters boosters, at the next frame, through GameUtils' callbacks to the screen that
//   is up, and hand the game a notice saying so (GameUtils::onHostNotice): the host draws
//   nothing itself. With no screen registered nothing is granted.
// - unlockAllStage answers 0: the desktop never unlocks every stage.
// - The other calls (adverts, store page, more games, preloading) write one log line each.
// The next frame is the engine's main-thread queue unless a poster is set.

#include <functional>
#include <string>

#include "host/HostApplication.h"

class DesktopHost : public HostApplication {
  public:
    static constexpr int kFreeCoins = 1000;   // the lobby's hourly collect bonus
    static constexpr int kFreeBoosters = 20;  // the free extra of the smallest booster pack

    // Runs a function later on the main thread; the default is engine::MainThread::post.
    using Poster = std::function<void(std::function<void()>)>;
    void setPoster(Poster poster) { m_poster = std::move(poster); }

    void showAds() override;
    void showAdsEverySpin(const std::string& wins, const std::string& won) override;
    void showAppLovinAds() override;
    void showMoreGame() override;
    void rateApp() override;
    void getFreeCoins() override;
    void showChartBoost() override;
    void getFreeCoinsByVideos() override;
    int unlockAllStage() override { return 0; }
    void getFreeBooster() override;
    void forcePreloadAllAds() override {}

  private:
    void later(std::function<void()> function);
    void grantCoins(int coins);
    void grantBoosters(int boosters);

    Poster m_poster;
};
