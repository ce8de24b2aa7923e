/*
 * Passes game requests out to the host and host answers in to the registered screen. Requests are
 * dropped when there is no host, except the one a round waits on, which is answered here. Coin and
 * booster grants are first limited against the global balance and count, and the listener receives
 * the limited amount.
 */
#include "host/GameUtils.h"

#include <string>

#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "math/HostGrants.h"

namespace {

// Gives access to the pointer without creating the object, so forgetGameListener can look without
// bringing a GameUtils into being.
GameUtils*& instanceSlot() {
    static GameUtils* instance = nullptr;
    return instance;
}

}  // namespace

// The derived part is already gone at this point, so the pointer is only compared, not called
// through.
GameListener::~GameListener() {
    GameUtils::forgetGameListener(this);
}

GameUtils* GameUtils::getInstance() {
    GameUtils*& slot = instanceSlot();
    if (!slot) {
        // Never destroyed: listeners destroyed during exit may still ask for it.
        slot = new GameUtils();
    }
    return slot;
}

// The previous host is destroyed. The returned pointer stays owned here and is valid until the
// next call.
HostApplication* GameUtils::setHostApplication(std::unique_ptr<HostApplication> host) {
    m_host = std::move(host);
    return m_host.get();
}

void GameUtils::forgetGameListener(GameListener* listener) {
    GameUtils* self = instanceSlot();
    // A new screen may have registered before the old one is destroyed; the comparison keeps the
    // new one in place.
    if (self && self->m_listener == listener) {
        self->m_listener = nullptr;
    }
}

void GameUtils::showAds() {
    if (m_host) {
        m_host->showAds();
    }
}

void GameUtils::showAdsEverySpin(int wins, int won) {
    if (m_host) {
        m_host->showAdsEverySpin(std::to_string(wins), std::to_string(won));
        return;
    }
    // With no host no advert can show, and none may hold the round: it is over at once.
    onShowAdsFinished();
}

void GameUtils::showAppLovinAds() {
    if (m_host) {
        m_host->showAppLovinAds();
    }
}
void GameUtils::showMoreGame() {
    if (m_host) {
        m_host->showMoreGame();
    }
}
void GameUtils::rateApp() {
    if (m_host) {
        m_host->rateApp();
    }
}
void GameUtils::getFreeCoins() {
    if (m_host) {
        m_host->getFreeCoins();
    }
}
void GameUtils::showChartBoost() {
    if (m_host) {
        m_host->showChartBoost();
    }
}
void GameUtils::getFreeCoinsByVideos() {
    if (m_host) {
        m_host->getFreeCoinsByVideos();
    }
}
bool GameUtils::unlockAllStage() {
    return m_host && m_host->unlockAllStage() == 1;
}
void GameUtils::getFreeBooster() {
    if (m_host) {
        m_host->getFreeBooster();
    }
}
void GameUtils::forcePreloadAllAds() {
    if (m_host) {
        m_host->forcePreloadAllAds();
    }
}

void GameUtils::onCoinBonus(int coins) {
    // With no screen registered the grant is dropped, not kept for later.
    if (!m_listener) {
        return;
    }
    const int applied = slotmath::appliedCoinGrant(g_rMyBalance, coins);
    // With a balance of 300 and a grant of -500, -300 is passed on and the log names 300 as taken.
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
    // The amount can be cut at either end: a negative grant at zero held, a positive one at the
    // largest count. The sign of the request picks the message.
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

void GameUtils::onHostNotice(const std::string& text) {
    if (m_noticeHandler) {
        m_noticeHandler(text);
    } else {
        engine::log("GameUtils: host notice with nothing to show it: %s", text.c_str());
    }
}
