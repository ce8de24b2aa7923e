// BaseStage: the round. Every event of the stage (the player's spin, the reels' stop, the
// host's answers) goes to the round machine through send(); every intent it answers is carried
// out here, in its order: the stake, the pays and the level into the player's files (through
// the round bridge, RoundBridge.h), the reels, the win label and coins, the advert, the free
// spins' counter and their continuation. The pop-ups it asks for are shown by
// BaseStagePopups.cpp.

#include <string>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "host/GameUtils.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "meta/LimitRateLayer.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"
#include "stage/RoundWindows.h"
#include "ui/SaveNotice.h"

namespace {
void logRoundLine(const char* line) {
    engine::logWarning("%s", line);
}
}  // namespace

void BaseStage::initInfo() {
    SoundManager::sharedSoundManager()->setSpin(false);
    RoundBridge::readProgress();
    g_rTmpTotalBet = g_rSumTotalBet;
    m_stake.open(static_cast<int>(m_paylines.size()), g_nLevel);

    // The machine draws from the round's own generator (RoundWindows) so a seeded game shows
    // the windows quorrel-sim prints; the driver's queued windows come first.
    m_round.emplace(m_paylines, 0);
    m_round->useDrawGenerator(RoundWindows::draw());
    m_round->setVisitSteps(true);
    m_round->setLogSink(&logRoundLine);
    m_round->setProgress(
        slotmath::Progress{g_nLevel, g_rSumTotalBet, m_stake.maxBetIdx(), m_stake.prevMaxBetIdx()});
    makeInstance();
}

void BaseStage::update(float dt) {
    dispBoosterLabel();
    m_hud.stepBalance(g_rMyBalance);
    m_autoplay.step(dt);
}

// ---- events in ----

void BaseStage::onSpin(float /*dt*/) {
    if (isSpinning() && AppSettings::quickStop()) {
        m_reelSet.quickStop();
        return;
    }
    // While a change cannot be saved the player is told so, and nothing is staked.
    if (isContinueProcess() && SaveNotice::progressSaved()) {
        processSpin();
    }
}

void BaseStage::processSpin() {
    if (isSpinning()) {
        engine::logWarning("BaseStage::processSpin: the reels are still turning, spin ignored");
        return;
    }
    m_round->setStake(m_stake.lineBet(), m_stake.lines(), m_stake.boosterPerSpin());
    m_round->setFeed(RoundWindows::feed());
    m_round->setRateFlags(LimitRateLayer::shownBefore(), LimitRateLayer::rated());
    send(slotmath::RoundEvent::spinAsked({g_rMyBalance, g_nBoostNum}));
}

void BaseStage::processStopSpin() {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    const slotmath::Window& window = m_round->window();
    std::string text;
    for (int cell = 0; cell < slotmath::kCellCount; ++cell) {
        text += (cell == 0 ? "" : (cell % slotmath::kReelCount == 0 ? " | " : " ")) +
                std::to_string(window[static_cast<size_t>(cell)]);
    }
    engine::logDebug("processStopSpin: %s", text.c_str());
    send(slotmath::RoundEvent::of(slotmath::EventKind::ReelsStopped),
         FreeSpinPacer::Cue::WinDisplay);
}

void BaseStage::dispMatchingInfo() {
    if (m_wins.empty()) {
        m_freeSpins.pause();  // the next free spin, if one is due, after 2 s
        return;
    }
    m_winPresenter.showStop(static_cast<double>(m_rWin), m_round->spinStake().lineBet);
}

bool BaseStage::freeSpinDue() const {
    return m_round->phase() == slotmath::RoundPhase::FreeSpinDue &&
           m_round->overlay() == slotmath::Popup::None && !m_round->advertShowing();
}

void BaseStage::addCoinsWinDoubleUpGame(double amount) {
    send(slotmath::RoundEvent::doubleUpResult(amount));
}

void BaseStage::openPopup(slotmath::Popup popup) {
    send(slotmath::RoundEvent::popupAsked(popup));
}

void BaseStage::onAddCoinBonus(int coins) {
    send(
        slotmath::RoundEvent::hostGrant(static_cast<double>(coins), 0, m_popups.rateGiftPending()));
}

void BaseStage::onAddBoosterBonus(int boosters) {
    send(slotmath::RoundEvent::hostGrant(0.0, boosters, false));
}

void BaseStage::onShowAdsFinished() {
    send(slotmath::RoundEvent::of(slotmath::EventKind::AdvertFinished), FreeSpinPacer::Cue::Pause);
}

// The intents of one event are kept on the stack: carrying one out may hand the machine
// another event (a host that answers at once), whose intents are carried out first.
void BaseStage::send(const slotmath::RoundEvent& event, FreeSpinPacer::Cue cue) {
    slotmath::RoundIntents intents;
    const int ignoredBefore = m_round->ignoredEvents();
    m_round->handle(event, intents);
    const bool stopped = event.kind == slotmath::EventKind::ReelsStopped &&
                         m_round->ignoredEvents() == ignoredBefore;
    if (stopped) {
        m_wins = m_round->spin().wins;
        m_bridge.spinStopped(*m_round);
    }
    m_bridge.keepOwed(*m_round, intents);
    for (const slotmath::RoundIntent& intent : intents) {
        carryOut(intent, cue);
    }
    if (stopped) {
        m_bridge.spinEnded();
    }
    if (event.kind == slotmath::EventKind::WheelPrize && !intents.empty()) {
        m_bridge.wheelPrizeTaken();
    }
    if (stopped) {
        dispMatchingInfo();
        if (!m_round->freeSpinMode()) {
            m_hud.spinBtnEnable(true);
        }
    }
}

void BaseStage::resumeOwedRound() {
    m_round->setStake(m_stake.lineBet(), m_stake.lines(), m_stake.boosterPerSpin());
    slotmath::RoundIntents intents;
    if (m_bridge.resume(*m_round, intents)) {
        for (const slotmath::RoundIntent& intent : intents) {
            carryOut(intent, FreeSpinPacer::Cue::Pause);
        }
    }
}

// ---- intents out ----

void BaseStage::carryOut(const slotmath::RoundIntent& intent, FreeSpinPacer::Cue cue) {
    using Kind = slotmath::IntentKind;
    switch (intent.kind) {
        case Kind::TakeStake:
            return m_bridge.takeStake(intent);
        case Kind::AddExperience:
            return m_bridge.addExperience(intent);
        case Kind::SpinReels:
            return startReels(intent.flag);
        case Kind::Pay:
            return pay(intent);
        case Kind::GrantBoosters:
            m_bridge.grantBoosters(intent);
            dispBoosterLabel();
            return;
        case Kind::ShowPopup:
            return showPopup(intent);
        case Kind::ShowRemainingSpins:
            return m_popups.showRemainingSpins(intent.count);
        case Kind::EndFreeSpins:
            return endFreeSpins();
        case Kind::ShowAdvert:
            logRateCheck();
            GameUtils::getInstance()->showAdsEverySpin(intent.count, intent.flag ? 1 : 0);
            return;
        case Kind::LevelUp:
            return processLevelComplete(intent);
        case Kind::OfferDoubleUp:
            m_hud.showDoubleUpButton();
            return;
        case Kind::WithdrawDoubleUp:
            return m_hud.hideDoubleUpButton();
        case Kind::AwaitNextFreeSpin:
            return m_freeSpins.await(cue);
    }
}

void BaseStage::startReels(bool freeSpin) {
    m_winPresenter.spinStarts();
    m_reelSet.resetAnticipation();
    m_hud.spinBtnEnable(false);
    dispBoosterLabel();
    m_reelSet.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    SoundManager::sharedSoundManager()->playBackgroundMusic();
    g_rTmpTotalBet = g_rSumTotalBet;
    dispLevelSprite();
    m_reelSet.startReels(m_round->window(), m_round->marks(), freeSpin, AppSettings::turbo());
}

// The pay goes into the ledger first; then the coins fly and the win label shows it.
void BaseStage::pay(const slotmath::RoundIntent& intent) {
    m_bridge.pay(intent);
    if (intent.coins > 0.0) {
        m_hud.showEffectWinCoins();
    }
    if (intent.credit == slotmath::Credit::Win) {
        m_rWin = static_cast<float>(intent.coins);
        dispWinLabel();
    } else if (intent.credit == slotmath::Credit::DoubleUp) {
        m_hud.showWin(static_cast<double>(m_rWin) + intent.coins);
    }
}

void BaseStage::processLevelComplete(const slotmath::RoundIntent& intent) {
    const slotmath::Progress& progress = m_round->progress();
    m_bridge.levelUp(intent);
    g_rTmpTotalBet = intent.experience;
    SoundManager::sharedSoundManager()->playEffect("levelup.mp3");
    dispLevelSprite();
    m_stake.raiseTo(progress.maxBetIdx, progress.prevMaxBetIdx);  // bet at once
    dispLabelInfo();
}

// What decided between the rate prompt and the advert at this spin's end.
void BaseStage::logRateCheck() const {
    engine::logDebug("->Total Spin: %d - IsShowed: %d - isRated: %d", m_round->spinsThisVisit(),
                     LimitRateLayer::shownBefore() ? 1 : 0, LimitRateLayer::rated() ? 1 : 0);
}

void BaseStage::endFreeSpins() {
    m_popups.removeRemainingSpins();
    setBtnEnabled(true);
    m_popups.showFreeSpinsTotal(m_round->tally().freeSpinWin);
}
