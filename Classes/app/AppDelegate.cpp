/*
 * Takes the game through its launch and through its trips to the background and back, and copies
 * the saved profile into the global variables the game works with. The order at launch matters:
 * loadHistoryVariables fills the globals, and loadBonusTimer later writes balance, boosters and
 * level from those globals back to the profile. Running loadBonusTimer first would therefore save
 * values that were not loaded. The countdown is stored on the way to the background and worked out
 * again from the clock on return. The daily gift check is reached through the navigator, when a
 * visit starts.
 */
#include "app/AppDelegate.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/DesktopHost.h"
#include "app/DesktopKeys.h"
#include "app/GameStateReport.h"
#include "app/ResourcePaths.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "data/OwedRounds.h"
#include "data/ProfileTime.h"
#include "data/WallClock.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/GameUtils.h"
#include "lobby/StageSelectLayer.h"
#include "math/Autoplay.h"
#include "math/CollectTimer.h"
#include "math/GameTables.h"
#include "math/Levels.h"
#include "math/LobbyRules.h"
#include "stage/BaseStage.h"
#include "ui/ResourceManager.h"
#include "ui/SaveNotice.h"
#include "ui/ToastLayer.h"

AppDelegate::AppDelegate() {
    // The navigator is a member, so the pointer handed over stays valid for as long as the
    // delegate lives.
    Navigator::install(&m_navigator);
}

AppDelegate* AppDelegate::get() {
    return dynamic_cast<AppDelegate*>(getInstance());
}

void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getBackend()) {
        engine::logDebug("2");
        if (m_viewFactory) {
            director->setBackend(m_viewFactory());
        }
    }
    director->setAnimationInterval(1.0 / 60.0);
    g_rX = kLayoutScaleX;
    g_rY = kLayoutScaleY;
    director->setContentScaleFactor(2.0f);
    director->setDesignResolutionSize(568, 320, engine::ResolutionPolicy::ExactFit);

    engine::FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());

    loadHistoryVariables();
    // This check has to come before reconcile, the gift payment and loadBonusTimer. After a failed
    // read the globals still hold their initial values, and those steps would work from them or
    // save them over the player's balance and level.
    if (std::optional<std::string> failure = AppSettings::readFailure()) {
        // Playing on would stake and win coins that could never be saved; a reading that
        // failed now (descriptors, permissions, the disk) usually works at the next start.
        engine::logError(
            "AppDelegate: cannot read the profile \"%s\" (%s); it was left as it is and the "
            "game stops rather than play without saving. Start again once it can be read.",
            AppSettings::profilePath().c_str(), failure->c_str());
        return false;
    }
    CoinLedger::reconcile();
    SaveNotice::install();
    // The gift is paid before a scene exists, so the amount is kept until the first scene runs and
    // a toast can appear on it.
    const double owedGift = payOwedGifts();
    loadBonusTimer();
    // Strip lengths and the bonus wheel use lrand48; only 256 seeds occur.
    engine::random().srand48(static_cast<long>(wallClock().now() & 0xff));

    registerGameStateReport();
    DesktopKeys::install();
    installHost();
    // The first screen: the factory's if one is set, otherwise the lobby.
    engine::Scene* first = m_firstScene ? m_firstScene() : StageSelectLayer::scene();
    if (!first) {
        first = engine::Scene::create();
    }
    director->runWithScene(first);
    if (owedGift > 0.0) {
        ToastLayer::show("+" + ResourceManager::returnFloatThousandCommaStringByPoint1(owedGift) +
                         " coins: your level-up gift");
    }
    return true;
}

void AppDelegate::installHost() {
    GameUtils* utils = GameUtils::getInstance();
    if (utils->getHostApplication() == nullptr) {
        utils->setHostApplication(std::make_unique<DesktopHost>());
    }
    utils->setNoticeHandler([](const std::string& text) { ToastLayer::show(text); });
}

double AppDelegate::payOwedGifts() {
    const double gift = OwedRounds::takeLevelGifts();  // settled in the payment's own save
    // With nothing owed the ledger is not touched, so an ordinary launch applies no zero payment.
    if (gift <= 0.0) {
        return 0.0;
    }
    engine::log("AppDelegate: paying the level-up gift of %s coins owed since the last run",
                ResourceManager::returnFloatThousandCommaStringByPoint1(gift).c_str());
    CoinLedger::apply(CoinChange::LevelGift, gift);
    return gift;
}

void AppDelegate::applicationDidEnterBackground() {
    // Stopped before the animation halts, so that spins do not go on by themselves when the player
    // comes back. A null stage has no autoplay to stop.
    if (BaseStage* stage = BaseStage::instance()) {
        stage->stopAutoplay(slotmath::AutoplayStop::Background);
    }
    engine::Director::getInstance()->stopAnimation();
    // A phone app in the background is silent.
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    engine::AudioEngine::getInstance()->pauseAllEffects();
    // Stores what loadBonusTimer needs on return to take the time spent away off the countdown.
    ProfileTime::saveBonusTimer(true);
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeAllEffects();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    // loadHistoryVariables is not repeated here: the globals kept their values in memory, and this
    // call writes three of them to the profile.
    loadBonusTimer();
}

void AppDelegate::loadHistoryVariables() {
    AppSettings::defineUserDefaults();
    if (AppSettings::readFailure()) {
        return;  // the globals keep their initial values; nothing is written
    }
    g_rMyBalance = AppSettings::getBalance();
    g_rSumTotalBet = AppSettings::getSumTotalBets();
    // Both totals start equal, so the difference between them is zero after loading.
    g_rTmpTotalBet = g_rSumTotalBet;
    g_nLevel = AppSettings::getLevel();
    g_nBoostNum = AppSettings::getBooster();
    g_nThemeSelectNum = AppSettings::getThemeSelectIdx();
    // The flag is stored together with the defaults, so later launches skip this block and keep
    // the player's own switches. It must run before the switches are read below.
    if (!AppSettings::getAppload()) {
        AppSettings::setAppload(true);
        AppSettings::setMusicState(true);
        AppSettings::setSoundState(true);
    }
    g_fMusic = AppSettings::getMusicState();
    g_fSound = AppSettings::getSoundState();
}

void AppDelegate::loadBonusTimer() {
    std::optional<std::string> saved = AppSettings::getOldDate();
    if (!saved) {
        g_nBonusTimeSec = 0;
    } else {
        // The fields go into std::tm without a shift, so parseSavedClock has to deliver years
        // counted from 1900 and months from 0. The date in setDailyBonusInitInfo is stored in
        // calendar form and is shifted there.
        slotmath::SavedClock fields = slotmath::parseSavedClock(*saved);
        std::tm then{};
        then.tm_year = fields.year;
        then.tm_mon = fields.month;
        then.tm_mday = fields.day;
        then.tm_hour = fields.hour;
        then.tm_min = fields.minute;
        then.tm_sec = fields.second;
        // Whether daylight saving applied is not saved; the C library works it out, so a
        // summer-time stamp does not come back an hour off.
        then.tm_isdst = -1;
        double elapsed = std::difftime(ProfileTime::seenNow(), wallClock().makeTime(then));
        // The arguments are the countdown as it was saved, the whole seconds gone by since then,
        // and the period that caps the result.
        g_nBonusTimeSec = slotmath::collectSecondsLeft(
            AppSettings::getBonusTime(), slotmath::wholeSeconds(elapsed), slotmath::kBonusInitSec);
        if (g_nBonusTimeSec <= 0) {
            g_nBonusTimeSec = 0;
            AppSettings::setBonusTime(0);
        }
    }
    AppSettings::setBalance(g_rMyBalance);
    AppSettings::setBooster(g_nBoostNum);
    AppSettings::setLevel(g_nLevel);
}

void AppDelegate::setDailyBonusInitInfo() {
    WallClock& clock = wallClock();
    const std::time_t now = ProfileTime::seenNow();
    const std::tm today = clock.localTime(now);
    const int year = AppSettings::getYear();
    // A stored year of -1 means no check has been made yet. The other date fields are then not
    // read and sinceMidnight stays 0.
    const bool neverChecked = year == -1;
    std::int64_t sinceMidnight = 0;
    if (!neverChecked) {
        // Turns the stored calendar date into std::tm form: year 2000 and month 3 become 100 and
        // 2. The hour fields stay 0, so the difference counts from local midnight of that day, and
        // a check at 01:00 on the following day normally gives 90000 seconds, more than the 86400
        // of one day.
        std::tm midnight{};
        midnight.tm_year = year - 1900;
        midnight.tm_mon = AppSettings::getMonth() - 1;
        midnight.tm_mday = AppSettings::getDay();
        midnight.tm_isdst = -1;
        sinceMidnight = slotmath::wholeSeconds(std::difftime(now, clock.makeTime(midnight)));
    }
    const slotmath::DailyBonusCheck check =
        slotmath::checkDailyBonus(neverChecked, AppSettings::getDailyBonusInfo(), sinceMidnight);
    // The flag is raised here but not lowered when nothing is due, so a gift still waiting from an
    // earlier visit is not lost.
    if (check.due) {
        g_fDailyBonusDue = true;
    }
    // Must follow the calculation above, which needs the previous date. A second visit today then
    // measures from today's midnight.
    AppSettings::setDailyDateInfo(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    AppSettings::setDailyBonusInfo(check.counter);
}

int AppDelegate::getNeededScoreForNextLevel() const {
    return slotmath::neededScoreForNextLevel(g_nLevel);
}

int AppDelegate::getTotalExperiencesScore() const {
    return slotmath::totalExperiencesScore(g_nLevel);
}

double AppDelegate::getCurrentExperience() const {
    return g_rSumTotalBet;
}
