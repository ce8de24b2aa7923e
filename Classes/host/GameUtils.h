#pragma once
// GameUtils: the game's one door to the host application. Each call forwards to the installed
// HostApplication and returns at once; the host's answers come back through onCoinBonus,
// onBoosterBonus and onShowAdsFinished, which go to the registered GameListener (or nowhere
// when none is registered). A grant that would take the balance or the booster count below 0
// reaches the listener as the withdrawal of what there is, with a log line (see
// math/HostGrants.h). Created on first use with no host, when every call does nothing and
// unlockAllStage answers false: the application installs its host (the core library's
// JNI_OnLoad the JNI host, the desktop game's launch the desktop host). Main thread only: hosts
// hand their callbacks to the main thread.

#include <functional>
#include <memory>
#include <string>

#include "host/GameListener.h"
#include "host/HostApplication.h"

class GameUtils {
  public:
    static GameUtils* getInstance();

    // Installs the host; nullptr leaves none. Returns the host installed.
    HostApplication* setHostApplication(std::unique_ptr<HostApplication> host);
    HostApplication* getHostApplication() const { return m_host.get(); }

    // What shows the player a host's notice (onHostNotice); the game installs it at launch.
    using NoticeHandler = std::function<void(const std::string&)>;
    void setNoticeHandler(NoticeHandler handler) { m_noticeHandler = std::move(handler); }

    // Replaces the current listener (not owned). The lobby and the stage register themselves
    // while they are built.
    void setGameListener(GameListener* listener) { m_listener = listener; }
    GameListener* getGameListener() const { return m_listener; }
    // Unregisters `listener` if it is the current one (a listener's destructor calls this).
    static void forgetGameListener(GameListener* listener);

    void showAds();
    void showAdsEverySpin(int wins, int won);
    void showAppLovinAds();
    void showMoreGame();
    void rateApp();
    void getFreeCoins();
    void showChartBoost();
    void getFreeCoinsByVideos();
    // True exactly when the host answers 1.
    bool unlockAllStage();
    void getFreeBooster();
    void forcePreloadAllAds();

    // The host's callbacks; each reaches the registered listener, if any. The grants read the
    // balance (g_rMyBalance) and the booster count (g_nBoostNum) to keep them from going below
    // 0.
    void onCoinBonus(int coins);
    void onBoosterBonus(int boosters);
    void onShowAdsFinished();
    // A host that has something to tell the player ("+1000 free coins") hands the text to the
    // game, which shows it; without a notice handler the text is logged only.
    void onHostNotice(const std::string& text);

  private:
    GameUtils() = default;
    std::unique_ptr<HostApplication> m_host;
    GameListener* m_listener = nullptr;
    NoticeHandler m_noticeHandler;
};
