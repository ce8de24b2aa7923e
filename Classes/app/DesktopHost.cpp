/*
 * Answers the game's requests to its host by writing a log line or by granting free coins and
 * boosters. Grants and the finished advert pass through later(), so with the default queue the
 * requesting code has returned before GameUtils is called back.
 */
#include "app/DesktopHost.h"

#include "engine/base/Log.h"
#include "engine/director/MainThread.h"
#include "host/GameUtils.h"
#include "ui/ResourceManager.h"

void DesktopHost::later(std::function<void()> function) {
    if (m_poster) {
        m_poster(std::move(function));
    } else {
        engine::MainThread::post(std::move(function));
    }
}

void DesktopHost::showAds() {
    engine::log("DesktopHost: showAds: no adverts on the desktop");
}

void DesktopHost::showAdsEverySpin(const std::string& /*wins*/, const std::string& /*won*/) {
    later([] { GameUtils::getInstance()->onShowAdsFinished(); });
}

void DesktopHost::showAppLovinAds() {
    engine::log("DesktopHost: showAppLovinAds: no adverts on the desktop");
}

void DesktopHost::showMoreGame() {
    engine::log("DesktopHost: showMoreGame: no store on the desktop");
}

void DesktopHost::rateApp() {
    engine::log("DesktopHost: rateApp: no store on the desktop");
}

void DesktopHost::getFreeCoins() {
    grantCoins(kFreeCoins);
}

void DesktopHost::showChartBoost() {
    engine::log("DesktopHost: showChartBoost: no adverts on the desktop");
}

void DesktopHost::getFreeCoinsByVideos() {
    grantCoins(kFreeCoins);
}

void DesktopHost::getFreeBooster() {
    grantBoosters(kFreeBoosters);
}

void DesktopHost::grantCoins(int coins) {
    // The amount is captured by value because the function outlives this call. The listener is
    // looked up inside it, since the screen may have changed by the time it runs.
    later([coins] {
        GameUtils* utils = GameUtils::getInstance();
        if (utils->getGameListener() == nullptr) {
            engine::log("DesktopHost: %d free coins, but no screen takes them", coins);
            return;
        }
        utils->onCoinBonus(coins);
        // Comes after the listener check and the bonus call, so no notice announces coins that no
        // screen took.
        utils->onHostNotice("+" + ResourceManager::returnFloatThousandCommaStringByPoint1(coins) +
                            " free coins");
    });
}

void DesktopHost::grantBoosters(int boosters) {
    later([boosters] {
        GameUtils* utils = GameUtils::getInstance();
        // Tested when the grant runs, as in grantCoins: without a listener there is neither a
        // bonus nor a notice.
        if (utils->getGameListener() == nullptr) {
            engine::log("DesktopHost: %d free boosters, but no screen takes them", boosters);
            return;
        }
        utils->onBoosterBonus(boosters);
        utils->onHostNotice("+" + std::to_string(boosters) + " free boosters");
    });
}
