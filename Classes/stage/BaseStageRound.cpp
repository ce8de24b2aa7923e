// BaseStage: the round. Start values, the spin request and start (stake, boosters, experience),
// the end of a spin (evaluation and payment through the win display, the level-up, the rate
// prompt or the host's advert), free spins, crediting, and the host's callbacks.

#include <string>

#include "app/ResourceManager.h"
#include "app/SaveNotice.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "data/OwedRounds.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "lobby/LimitRateLayer.h"
#include "math/Features.h"
#include "math/Levels.h"
#include "math/StakeRules.h"
#include "sound/SoundManager.h"
#include "stage/BaseStage.h"

namespace {
constexpr const char* kDelayNonMatchKey = "onDelayNonMatch";
constexpr float kContinuationSeconds = 2.0f;
}  // namespace

void BaseStage::initInfo() {
    SoundManager::sharedSoundManager()->setSpin(false);
    m_nFreeSpinsRemaining = 0;
    m_nLineNum = m_nMaxLineNum;
    m_nBoosterPerSpin = AppSettings::getCurCoinBooster();
    g_rSumTotalBet = AppSettings::getSumTotalBets();
    g_rTmpTotalBet = g_rSumTotalBet;
    m_flags = slotmath::RoundFlags{};
    calcMaxBetIdx();
    const double storedLineBet = AppSettings::getLineBet();
    const slotmath::OpeningBet bet = slotmath::openingBet(storedLineBet, m_nMaxBetIdx);
    m_rLineBet = bet.lineBet;
    m_nBetIdx = bet.betIdx;
    if (bet.change != slotmath::OpeningBetChange::None) {
        engine::logWarning(
            bet.change == slotmath::OpeningBetChange::Lowered
                ? "BaseStage: stored line bet %g is above level %d's maximum; opening at %g"
                : "BaseStage: stored line bet %g is not a step of the ladder (level %d); "
                  "opening at %g",
            storedLineBet, g_nLevel, static_cast<double>(m_rLineBet));
    }
    if (static_cast<double>(m_rLineBet) != storedLineBet) {
        AppSettings::setLineBet(static_cast<double>(m_rLineBet));  // the bet the stage opens at
    }
    calcLevelPointTh();
    g_nBoostNum = AppSettings::getBooster();
    if (!AppSettings::getAppload()) {
        AppSettings::setBooster(g_nBoostNum);
        AppSettings::setAppload(true);
    }
    makeInstance();
}

void BaseStage::update(float /*dt*/) {
    dispBoosterLabel();
    m_hud.stepBalance(g_rMyBalance);
}

void BaseStage::onSpin(float /*dt*/) {
    // While a change cannot be saved the player is told so, and nothing is staked.
    if (isContinueProcess() && SaveNotice::progressSaved()) {
        m_rBalanceBeforeSpin = g_rMyBalance;
        processSpin();
    }
}

int BaseStage::isValidSpin() const {
    return slotmath::isValidSpin(g_nBoostNum, m_nBoosterPerSpin, g_rMyBalance, getTotalBet());
}

void BaseStage::processNonSpin(int result) {
    if (result == slotmath::kNotEnoughCoins) {
        dispNoMoneyLayer();
    } else if (result == slotmath::kNotEnoughBoosters) {
        dispNoBooseterLayer();
    }
}

void BaseStage::processSpin() {
    if (m_flags.spinning) {
        engine::logWarning("BaseStage::processSpin: the reels are still turning, spin ignored");
        return;
    }
    if (m_flags.doubleUpOffered) {
        hideBtnDoubleUpGame();
    }
    m_fThisSpinWon = false;
    m_reelSet.resetAnticipation();
    m_nBoosterCount = 0;
    m_flags.boosterWon = false;
    m_flags.bonusWon = false;
    m_flags.freeSpinsWon = false;
    m_flags.bonusPaid = false;
    m_flags.boosterPopupShown = false;
    m_flags.bigWinShown = false;

    // The stake of this spin, from the line bet, the lines and the boosters in play now.
    const float stake = getTotalBet();
    if (!m_flags.freeSpinMode) {
        const int valid = isValidSpin();
        if (valid != slotmath::kValidSpin) {
            processNonSpin(valid);
            return;
        }
        m_flags.spinning = true;
        // Coins, boosters and experience in one change: one ledger line and one save.
        g_rSumTotalBet += static_cast<double>(stake);
        AppSettings::holdSumTotalBets(g_rSumTotalBet);
        CoinLedger::apply(CoinChange::Stake, -static_cast<double>(stake), -m_nBoosterPerSpin);
    } else {
        g_rSumTotalBet += static_cast<double>(stake);  // free spins count as experience
        AppSettings::setSumTotalBets(g_rSumTotalBet);
    }

    // Kept for the spin's pricing: a change of the controls from here on is the next spin's.
    m_spinStake =
        slotmath::Stake{m_rLineBet, m_nBoosterPerSpin, m_flags.freeSpinMode, m_nFreeSpinScatters};
    spinBtnEnable(false);
    stopWinDisplay();
    dispBoosterLabel();
    changeSymbolsZOrder(kSymbolZOrder);
    nonVisibleLineSys();
    SoundManager::sharedSoundManager()->playBackgroundMusic();

    g_rTmpTotalBet = g_rSumTotalBet;
    dispLevelSprite();

    if (m_flags.freeSpinMode) {
        m_flags.fastReels = true;
    }
    m_flags.spinning = true;
    startReels();
}

void BaseStage::processStopSpin() {
    SoundManager::sharedSoundManager()->stopBackgroundMusic();
    std::string text;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const SymbolInfo* info = returnCellSymbol(cell);
        m_resultKinds[static_cast<size_t>(cell)] = info != nullptr ? info->getType() : -1;
        char part[8];
        std::snprintf(part, sizeof part, "%s%i",
                      cell == 0 ? "" : (cell % kReelCount == 0 ? " | " : " "),
                      m_resultKinds[static_cast<size_t>(cell)]);
        text += part;
    }
    engine::logDebug("processStopSpin: %s", text.c_str());
    processMatchingSymbols();
    m_flags.spinning = false;
    dispMatchingInfo();
    if (!m_flags.freeSpinMode) {
        spinBtnEnable(true);
    }
    processlevelComplete();
    processRateOrAdvert();
}

void BaseStage::processRateOrAdvert() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const bool showed = store->getBoolForKey(LimitRateLayer::kShowedKey, false);
    const bool rated = store->getBoolForKey(LimitRateLayer::kRatedKey, false);
    engine::logDebug("->Total Spin: %d - IsShowed: %d - isRated: %d", m_nSpinsThisVisit,
                     showed ? 1 : 0, rated ? 1 : 0);
    if (slotmath::shouldShowRatePrompt(m_nSpinsThisVisit, showed, rated)) {
        dispLimitRateLayer();
        return;
    }
    m_flags.advertShowing = true;
    GameUtils::getInstance()->showAdsEverySpin(m_nWinningSpinsThisVisit, m_fThisSpinWon ? 1 : 0);
}

bool BaseStage::processFreeSpin() {
    if (!slotmath::mayCountFreeSpin(m_flags)) {
        return false;
    }
    const slotmath::FreeSpinStep step = slotmath::countFreeSpin(m_nFreeSpinsRemaining);
    m_nFreeSpinsRemaining = step.remaining;
    if (step.spinDue) {
        dispRemainFreeSpinLayer();
        changeSymbolsZOrder(kSymbolZOrder);
        return true;
    }
    m_flags.freeSpinMode = false;
    m_flags.fastReels = false;
    removeRemainFreeSpinLayer();
    setBtnEnabled(true);
    return false;
}

void BaseStage::takeNextFreeSpin() {
    if (slotmath::mayTakeNextFreeSpin(m_flags) && processFreeSpin()) {
        processSpin();
    }
}

void BaseStage::processFreeWonSpin() {
    m_flags.freeSpinsPopupShown = false;
    m_flags.freeSpinMode = true;
    processRemainFreeSpin();
    // The first of the new spins is counted and started here when nothing waits (an advert
    // still showing starts it when it finishes), so every awarded spin is counted once.
    takeNextFreeSpin();
}

void BaseStage::processRemainFreeSpin() {
    for (const slotmath::WinRecord& win : m_wins) {
        if (win.kind == slotmath::kScatterKind) {
            m_nFreeSpinsRemaining += slotmath::freeSpinsAwarded(win.matchNum);
            break;
        }
    }
    dispRemainFreeSpinLayer();
}

void BaseStage::onDelayNonMatch(float /*dt*/) {
    unschedule(kDelayNonMatchKey);
    takeNextFreeSpin();
}

void BaseStage::onBonusDelay(float /*dt*/) {
    // The wheel's prize is paid and its turn is over. Free spins scattered with the bonus
    // symbols are announced by the win display now; a free spin in progress continues when
    // nothing else waits.
    m_flags.bonusGameShown = false;
    takeNextFreeSpin();
}

void BaseStage::onLevelDelay(float /*dt*/) {
    takeNextFreeSpin();
}

void BaseStage::calcLevelPointTh() {
    m_nLevelPointTh = slotmath::levelPointThreshold(g_nLevel);
}

void BaseStage::processlevelComplete() {
    const slotmath::LevelUpBlockers blockers{m_flags.levelUpShown, m_flags.bigWinShown,
                                             m_flags.boosterWon, m_flags.boosterPopupShown};
    if (!slotmath::shouldCarryOutLevelUp(m_flags.levelReached, blockers)) {
        return;
    }
    const slotmath::LevelUp up = slotmath::carryOutLevelUp(g_nLevel, m_nMaxBetIdx);
    g_nLevel = up.level;
    m_nMaxBetIdx = up.maxBet.maxIdx;
    m_nPrevMaxBetIdx = up.maxBet.prevMaxIdx;
    m_nLevelPointTh = up.threshold;
    dispLabelInfo();
    // The gift is owed from the moment the level is saved: a quit or a kill before its pop-up
    // is dismissed pays it at the next launch.
    slotmath::RoundSnapshot giftOwed;
    giftOwed.levelGift = slotmath::levelCompleteBonus(g_nLevel);
    OwedRounds::keep(g_nGameStage, giftOwed);
    AppSettings::setLevel(g_nLevel);
    // Experience restarts at 0, saved at once: a profile left holding the old experience
    // would give the level again at the next visit.
    g_rSumTotalBet = up.experience;
    g_rTmpTotalBet = up.experience;
    AppSettings::setSumTotalBets(g_rSumTotalBet);
    SoundManager::sharedSoundManager()->playEffect("levelup.mp3");
    dispLevelComplete();
    dispLevelSprite();
    m_nBetIdx = m_nMaxBetIdx;
    calcBet();
    dispLabelInfo();
}

void BaseStage::addToBalanceAndSave(double amount, CoinChange what) {
    CoinLedger::apply(what, amount);
    if (amount > 0.0) {
        showEffectWinCoins();
    }
}

void BaseStage::addToBoosterAndSave(int count, CoinChange what) {
    CoinLedger::apply(what, 0.0, count);
}

void BaseStage::addCoinsWinDoubleUpGame(double amount) {
    if (amount < 1.0) {
        return;
    }
    addToBalanceAndSave(amount, CoinChange::DoubleUp);
    m_hud.showWin(static_cast<double>(m_rWin) + amount);
}

void BaseStage::onAddCoinBonus(int coins) {
    CoinLedger::apply(m_coinGrantKind, coins);
    showEffectWinCoins();
}

void BaseStage::onAddBoosterBonus(int boosters) {
    CoinLedger::apply(CoinChange::HostGrant, 0.0, boosters);
}

void BaseStage::onShowAdsFinished() {
    m_flags.advertShowing = false;
    schedule([this](float dt) { onDelayNonMatch(dt); }, kDelayNonMatchKey, kContinuationSeconds);
}
