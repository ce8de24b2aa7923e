#include "host/GameUtils.h"

#include <string>

namespace {

GameUtils*& instanceSlot() {
    static GameUtils* instance = nullptr;
    return instance;
}

}  // namespace

GameListener::~GameListener() {
    GameUtils::forgetGameListener(this);
}

namespace {

// The host the game runs with when none is installed: the desktop's, answering adverts at the
// next frame.
std::unique_ptr<HostApplication> defaultHost() {
    auto host = std::make_unique<DesktopHost>();
    host->setPoster(DesktopHost::nextFramePoster());
    return host;
}

}  // namespace

GameUtils::GameUtils() : m_host(defaultHost()) {}

GameUtils* GameUtils::getInstance() {
    GameUtils*& slot = instanceSlot();
    if (!slot) {
        // Never destroyed: listeners destroyed during exit may still ask for it.
        slot = new GameUtils();
    }
    return slot;
}

HostApplication* GameUtils::setHostApplication(std::unique_ptr<HostApplication> host) {
    m_host = host ? std::move(host) : defaultHost();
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
    if (m_listener) {
        m_listener->onAddCoinBonus(coins);
    }
}

void GameUtils::onBoosterBonus(int boosters) {
    if (m_listener) {
        m_listener->onAddBoosterBonus(boosters);
    }
}

void GameUtils::onShowAdsFinished() {
    if (m_listener) {
        m_listener->onShowAdsFinished();
    }
}
