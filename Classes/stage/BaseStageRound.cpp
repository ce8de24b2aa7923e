// BaseStage: the round. Every event of the stage (the player's spin, the reels' stop, the
// host's answers) goes to the round machine through send(); every intent it answers is carried
// out here, in its order: the stake and the pays into the coin ledger, the reels, the
// level-up, the advert, the free spins' counter and their continuation. The pop-ups it asks
// for are shown by BaseStagePopups.cpp.

#include <string>

#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "data/OwedRounds.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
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
constexpr const char* kDelayNonMatchKey = "onDelayNonMatch";
constexpr const char* kResumeKey = "resumeRound";
constexpr float kContinuationSeconds = 2.0f;
constexpr float kResumeSeconds = 0.04f;

CoinChange coinChangeFor(slotmath::Credit credit) {
    switch (credit) {
        case slotmath::Credit::Stake:
            return CoinChange::Stake;
        case slotmath::Credit::Win:
            return CoinChange::Win;
        case slotmath::Credit::FeaturePayment:
            return CoinChange::FeaturePayment;
        case slotmath::Credit::DoubleUp:
            return CoinChange::DoubleUp;
        case slotmath::Credit::LevelGift:
            return CoinChange::LevelGift;
        case slotmath::Credit::HostGrant:
            return CoinChange::HostGrant;
        case slotmath::Credit::RateGrant:
            return CoinChange::RateGrant;
    }
    return CoinChange::HostGrant;
}

void logRoundLine(const char* line) {
    engine::logWarning("%s", line);
}
}  // namespace

void BaseStage::initInfo() {
    SoundManager::sharedSoundManager()->setSpin(false);
    g_rSumTotalBet = AppSettings::getSumTotalBets();
    g_rTmpTotalBet = g_rSumTotalBet;
    m_stake.open(static_cast<int>(m_paylines.size()), g_nLevel);
    g_nBoostNum = AppSettings::getBooster();
    if (!AppSettings::getAppload()) {
        AppSettings::setBooster(g_nBoostNum);
        AppSettings::setAppload(true);
    }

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
    engine::UserDefault* store = engine::UserDefault::getInstance();
    m_round->setStake(m_stake.lineBet(), m_stake.lines(), m_stake.boosterPerSpin());
    m_round->setFeed(RoundWindows::feed());
    m_round->setRateFlags(store->getBoolForKey(LimitRateLayer::kShowedKey, false),
                          store->getBoolForKey(LimitRateLayer::kRatedKey, false));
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
    send(slotmath::RoundEvent::of(slotmath::EventKind::ReelsStopped), FreeSpinCue::WinDisplay);
}

void BaseStage::processFreeSpin() {
    if (m_round->phase() == slotmath::RoundPhase::FreeSpinDue &&
        m_round->overlay() == slotmath::Popup::None && !m_round->advertShowing()) {
        processSpin();
    }
}

void BaseStage::scheduleContinuation() {
    schedule([this](float dt) { onDelayNonMatch(dt); }, kDelayNonMatchKey, kContinuationSeconds);
}

void BaseStage::onDelayNonMatch(float /*dt*/) {
    unschedule(kDelayNonMatchKey);
    processFreeSpin();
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
    send(slotmath::RoundEvent::of(slotmath::EventKind::AdvertFinished), FreeSpinCue::Pause);
}

// The intents of one event are kept on the stack: carrying one out may hand the machine
// another event (a host that answers at once), whose intents are carried out first.
void BaseStage::send(const slotmath::RoundEvent& event, FreeSpinCue cue) {
    slotmath::RoundIntents intents;
    const int ignoredBefore = m_round->ignoredEvents();
    m_round->handle(event, intents);
    const bool stopped = event.kind == slotmath::EventKind::ReelsStopped &&
                         m_round->ignoredEvents() == ignoredBefore;
    if (stopped) {
        m_wins = m_round->spin().wins;
        m_spinLineDue = true;  // written with the spin's pay, or below when it pays nothing
    }
    keepOwedRound(intents);
    for (const slotmath::RoundIntent& intent : intents) {
        carryOut(intent, cue);
    }
    if (stopped && m_spinLineDue) {
        const SpinWindow spin = spinWindow();
        addToBalanceAndSave(0.0, CoinChange::Win, &spin);
        m_spinLineDue = false;
    }
    // A wheel's prize changes nothing of its own: its total is written at once, so that a
    // quit while it shows brings the total back, not the wheel.
    if (event.kind == slotmath::EventKind::WheelPrize && !intents.empty()) {
        AppSettings::saveKept();
    }
    if (stopped) {
        dispMatchingInfo();
        if (!m_round->freeSpinMode()) {
            m_hud.spinBtnEnable(true);
        }
    }
}

// What the round owes after this event, kept for the first save its changes make: a reward
// paid is no longer owed in the file, one still owed is there. A level-up goes into the same
// save, so no save holds its gift without the level.
void BaseStage::keepOwedRound(const slotmath::RoundIntents& intents) {
    OwedRounds::keep(g_nGameStage, m_round->snapshot());
    if (const slotmath::RoundIntent* up = intents.find(slotmath::IntentKind::LevelUp)) {
        AppSettings::keepLevelUp(up->count, up->experience);
    }
}

void BaseStage::resumeOwedRound() {
    const std::optional<slotmath::RoundSnapshot> owed = OwedRounds::owed(g_nGameStage);
    if (!owed) {
        return;
    }
    m_round->setStake(m_stake.lineBet(), m_stake.lines(), m_stake.boosterPerSpin());
    slotmath::RoundIntents intents;
    if (!m_round->restore(*owed, intents)) {
        OwedRounds::keep(g_nGameStage, {});  // refused (logged): dropped with the next save
        return;
    }
    engine::log("BaseStage: carrying on the round the last run left on this machine (%s)",
                slotmath::phaseName(m_round->phase()));
    keepOwedRound(intents);
    for (const slotmath::RoundIntent& intent : intents) {
        carryOut(intent, FreeSpinCue::Pause);
    }
}

// ---- intents out ----

void BaseStage::carryOut(const slotmath::RoundIntent& intent, FreeSpinCue cue) {
    using Kind = slotmath::IntentKind;
    switch (intent.kind) {
        case Kind::TakeStake:
            return takeStake(intent);
        case Kind::AddExperience:
            g_rSumTotalBet = intent.experience;  // free spins count as experience
            AppSettings::setSumTotalBets(g_rSumTotalBet);
            return;
        case Kind::SpinReels:
            return startReels(intent.flag);
        case Kind::Pay:
            return pay(intent);
        case Kind::GrantBoosters:
            addToBoosterAndSave(intent.count, coinChangeFor(intent.credit));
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
            return awaitFreeSpin(cue);
    }
}

void BaseStage::takeStake(const slotmath::RoundIntent& intent) {
    // Coins, boosters and experience in one change: one ledger line and one save.
    g_rSumTotalBet = intent.experience;
    AppSettings::holdSumTotalBets(g_rSumTotalBet);
    CoinLedger::apply(CoinChange::Stake, intent.coins, intent.count);
}

void BaseStage::startReels(bool freeSpin) {
    m_heldPopup = slotmath::Popup::None;
    m_freeSpinAfterWinDisplay = false;
    m_reelSet.resetAnticipation();
    m_hud.spinBtnEnable(false);
    m_winPresenter.stopWinDisplay();
    dispBoosterLabel();
    m_reelSet.changeSymbolsZOrder(ReelSet::kSymbolZOrder);
    nonVisibleLineSys();
    SoundManager::sharedSoundManager()->playBackgroundMusic();
    g_rTmpTotalBet = g_rSumTotalBet;
    dispLevelSprite();
    m_reelSet.startReels(m_round->window(), m_round->marks(), freeSpin, AppSettings::turbo());
}

void BaseStage::pay(const slotmath::RoundIntent& intent) {
    const CoinChange what = coinChangeFor(intent.credit);
    switch (intent.credit) {
        case slotmath::Credit::Win: {
            m_rWin = static_cast<float>(intent.coins);
            const SpinWindow spin = spinWindow();
            addToBalanceAndSave(intent.coins, what, m_spinLineDue ? &spin : nullptr);
            m_spinLineDue = false;
            dispWinLabel();
            return;
        }
        case slotmath::Credit::DoubleUp:
            addToBalanceAndSave(intent.coins, what);
            m_hud.showWin(static_cast<double>(m_rWin) + intent.coins);
            return;
        default:
            addToBalanceAndSave(intent.coins, what);
            return;
    }
}

void BaseStage::addToBalanceAndSave(double amount, CoinChange what, const SpinWindow* spin) {
    CoinLedger::apply(what, amount, 0, spin);
    if (amount > 0.0) {
        m_hud.showEffectWinCoins();
    }
}

SpinWindow BaseStage::spinWindow() const {
    SpinWindow spin;
    spin.cells = m_round->window();
    spin.freeSpin = m_round->spinStake().freeSpins;
    return spin;
}

void BaseStage::addToBoosterAndSave(int count, CoinChange what) {
    CoinLedger::apply(what, 0.0, count);
}

void BaseStage::processLevelComplete(const slotmath::RoundIntent& intent) {
    const slotmath::Progress& progress = m_round->progress();
    g_nLevel = intent.count;
    // The gift is owed from the moment the level is saved (the round's snapshot says so): a
    // quit or a kill before its pop-up is dismissed pays it at the next launch.
    AppSettings::setLevel(g_nLevel);
    // Experience restarts, saved at once: a profile left holding the old experience would
    // give the level again at the next visit.
    g_rSumTotalBet = intent.experience;
    g_rTmpTotalBet = intent.experience;
    AppSettings::setSumTotalBets(g_rSumTotalBet);
    SoundManager::sharedSoundManager()->playEffect("levelup.mp3");
    dispLevelSprite();
    m_stake.raiseTo(progress.maxBetIdx, progress.prevMaxBetIdx);  // bet at once
    dispLabelInfo();
}

// What decided between the rate prompt and the advert at this spin's end.
void BaseStage::logRateCheck() const {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    engine::logDebug("->Total Spin: %d - IsShowed: %d - isRated: %d", m_round->spinsThisVisit(),
                     store->getBoolForKey(LimitRateLayer::kShowedKey, false) ? 1 : 0,
                     store->getBoolForKey(LimitRateLayer::kRatedKey, false) ? 1 : 0);
}

void BaseStage::endFreeSpins() {
    m_popups.removeRemainingSpins();
    setBtnEnabled(true);
    m_popups.showFreeSpinsTotal(m_round->tally().freeSpinWin);
}

void BaseStage::awaitFreeSpin(FreeSpinCue cue) {
    switch (cue) {
        case FreeSpinCue::WinDisplay:
            // A stop without wins has the continuation of every such stop (dispMatchingInfo).
            m_freeSpinAfterWinDisplay = !m_wins.empty();
            return;
        case FreeSpinCue::Pause:
            scheduleContinuation();
            return;
        case FreeSpinCue::Soon:
            scheduleOnce([this](float /*dt*/) { processFreeSpin(); }, kResumeSeconds, kResumeKey);
            return;
    }
}
