#include "host/GameUtils.h"

#include <string>

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "math/HostGrants.h"

namespace {

GameUtils*& instanceSlot() {
    static GameUtils* instance = nullptr;
    return instance;
}

}  // namespace

GameListener::~GameListener() {
    GameUtils::forgetGameListener(this);
}

GameUtils::GameUtils() : m_host(std::make_unique<DesktopHost>()) {}

GameUtils* GameUtils::getInstance() {
    GameUtils*& slot = instanceSlot();
    if (!slot) {
        // Never destroyed: listeners destroyed during exit may still ask for it.
        slot = new GameUtils();
    }
    return slot;
}

HostApplication* GameUtils::setHostApplication(std::unique_ptr<HostApplication> host) {
    m_host = host ? std::move(host) : std::make_unique<DesktopHost>();
    return m_host.get();
}

void GameUtils::forgetGameListener(GameListener* listener) {
    GameUtils* self = instanceSlot();
    if (self && self->m_listener == listener) {
        self->m_listener = nullptr;
    }
}

void GameUtils::showAds() {
    m_host->showAds();
}

void GameUtils::showAdsEverySpin(int wins, int won) {
    m_host->showAdsEverySpin(std::to_string(wins), std::to_string(won));
}

void GameUtils::showAppLovinAds() {
    m_host->showAppLovinAds();
}
void GameUtils::showMoreGame() {
    m_host->showMoreGame();
}
void GameUtils::rateApp() {
    m_host->rateApp();
}
void GameUtils::getFreeCoins() {
    m_host->getFreeCoins();
}
void GameUtils::showChartBoost() {
    m_host->showChartBoost();
}
void GameUtils::getFreeCoinsByVideos() {
    m_host->getFreeCoinsByVideos();
}
bool GameUtils::unlockAllStage() {
    return m_host->unlockAllStage() == 1;
}
void GameUtils::getFreeBooster() {
    m_host->getFreeBooster();
}
void GameUtils::forcePreloadAllAds() {
    m_host->forcePreloadAllAds();
}

void GameUtils::onCoinBunus(int coins) {
    if (!m_listener) {
        return;
    }
    const int applied = slotmath::appliedCoinGrant(g_rMyBalance, coins);
    if (applied != coins) {
        engine::logWarning(
            "GameUtils: a grant of %d coins would take the balance of %.0f below 0; %d "
            "are taken",
            coins, g_rMyBalance, -applied);
    }
    m_listener->onAddCoinBonus(applied);
}

void GameUtils::onBoosterBonus(int boosters) {
    if (!m_listener) {
        return;
    }
    const int applied = slotmath::appliedBoosterGrant(g_nBoostNum, boosters);
    if (applied != boosters && boosters < 0) {
        engine::logWarning(
            "GameUtils: a grant of %d boosters would take the %d held below 0; %d are "
            "taken",
            boosters, g_nBoostNum, -applied);
    } else if (applied != boosters) {
        engine::logWarning(
            "GameUtils: a grant of %d boosters would take the %d held past the largest "
            "count; %d are added",
            boosters, g_nBoostNum, applied);
    }
    m_listener->onAddBoosterBonus(applied);
}

void GameUtils::onShowAdsFinished() {
    if (m_listener) {
        m_listener->onShowAdsFinished();
    }
}
