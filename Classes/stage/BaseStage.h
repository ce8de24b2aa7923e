#pragma once
// BaseStage: the screen of one themed slot machine and the owner of its round.
//
// The screen (BaseStageScreen.cpp, BaseStageLabels.cpp): background, reel frame, top bar with
// balance, boosters, level and experience bar and the host buttons, the bottom steppers and
// their labels, the spin and max-lines buttons, the side line buttons, the double-up button,
// the payline drawings (BaseStageLines.cpp) and the hidden shade, dim sprite and coin effects.
// The controls (BaseStageControls.cpp): line bet, lines, boosters per spin, the hold-to-spin
// button. The round (BaseStageRound.cpp): the stake, the reels (BaseStageReels.cpp), the
// evaluation and payment by slotmath, the win display (BaseStageWinDisplay.cpp), the level-up,
// the rate prompt or advert, free spins, and the pop-up pairs (BaseStageFeatures.cpp,
// BaseStageBonusGames.cpp). Every rule the round applies is a slotmath function shared with
// quorrel-sim; the stage owns pictures, timing and the flags (slotmath::RoundFlags).
//
// Reels are numbered 0-4 from the left; reel positions from the bottom, 0-2 being the window's
// bottom, middle and top rows at rest and 3 the position just above it. Cells are
// row * 5 + reel with row 0 the top row, so cell c shows position 2 - c / 5 of reel c % 5.
//
// Every reel step is one function with a reel index; the numbered entry points (onItemsAni1,
// resetPosition3 ...) are thin wrappers that keep the stage's vocabulary.

#include <array>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "data/CoinLedger.h"
#include "engine/base/RefPtr.h"
#include "host/GameListener.h"
#include "math/Evaluation.h"
#include "math/GameTables.h"
#include "math/Paylines.h"
#include "math/ReelRule.h"
#include "math/RoundFlags.h"
#include "math/StakeRules.h"
#include "math/Symbols.h"
#include "paylines/LineInfo.h"
#include "paylines/LineSystemInfo.h"
#include "stage/PopupHost.h"
#include "stage/ReelSet.h"
#include "stage/StageHud.h"
#include "stage/SymbolInfo.h"
#include "stage/SymbolSprite.h"
#include "stage/WinPresenter.h"

namespace engine {
class Event;
class Label;
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class BigWinLayer;
class BonusWheelLayer;
class BonusWinLayer;
class BoosterWonLayer;
class DoubleUpLayer;
class DrawLine;
class FreeSpinWonLayer;
class InfoScreenLayer;
class LevelComplete;
class LimitRateLayer;
class NoBoosterLayer;
class NoMoneyLayer;
class RemaininFreeSpinLayer;

class BaseStage : public BaseLayer, public GameListener {
  public:
    static constexpr int kReelCount = ReelSet::kReelCount;
    static constexpr int kRowCount = ReelSet::kRowCount;
    static constexpr int kCellCount = ReelSet::kCellCount;
    static constexpr int kMaxStripLength = ReelSet::kMaxStripLength;
    static constexpr int kWindowLength = ReelSet::kWindowLength;
    static constexpr int kSymbolZOrder = ReelSet::kSymbolZOrder;
    using Reel = ReelSet::Reel;

    ENGINE_CREATE_FUNC(BaseStage)
    // A scene holding a new stage for the current g_nGameStage.
    static engine::Scene* scene();
    // The stage built last (nullptr once it is gone).
    static BaseStage* instance();

    ~BaseStage() override;

    // ---- symbol set and reels (the reel set, ReelSet.h) ----
    const std::vector<SymbolInfo*>& getsymbolInfoArray() const {
        return m_reelSet.getsymbolInfoArray();
    }
    int generateRandomIdx() { return m_reelSet.generateRandomIdx(); }
    int returnIdxBySymbolIdx(int kind) const { return m_reelSet.returnIdxBySymbolIdx(kind); }
    void initItemsLoad();
    // Strips, anticipation and reel start (the reel part of processSpin); what the strips
    // certainly bring marks the round (free spins, the wheel, boosters).
    void startReels();
    void processBonusScatter(int n, bool certain) { m_reelSet.processBonusScatter(n, certain); }
    void changeSymbolsZOrder(int z) { m_reelSet.changeSymbolsZOrder(z); }

    // ---- round (BaseStageRound.cpp) ----
    // Start values: instance, stop profile, lines = maximum, booster per spin, line bet and
    // its index, experience, flags, maximum bet index, level threshold, boosters owned.
    void initInfo();
    // Spin request: when idle, remembers the balance and runs processSpin.
    void onSpin(float dt);
    // Spin start: hides the double-up button, clears the spin's flags, takes the stake (outside
    // free spins; a spin that cannot be paid shows the no-money or no-booster pop-up instead),
    // experience, music, strips and reels. Ignored while the reels turn.
    void processSpin();
    // 0 not enough boosters, 1 not enough coins, 2 valid (slotmath::isValidSpin).
    int isValidSpin() const;
    // A spin that could not be paid: the no-money (1) or no-booster (0) pop-up.
    void processNonSpin(int result);
    // End of spin (the fifth reel's stop): evaluation, payment, win display, level-up check,
    // then the rate prompt or the host's per-spin advert.
    virtual void processStopSpin();
    // Counts the next free spin down (see slotmath::countFreeSpin); true when a free spin is
    // due, false when free spins are over (or may not be counted now).
    bool processFreeSpin();
    // Free spins begin after the free-spins pop-up: mode on, spins added, the first spin.
    void processFreeWonSpin();
    // Adds the spins of the first scatter win and shows the remaining-spins pop-up.
    void processRemainFreeSpin();
    // The next free spin, when slotmath::mayTakeNextFreeSpin allows and one is due.
    void takeNextFreeSpin();
    // Neither booster won nor bonus won.
    bool isContinueFreeSpin() const { return !m_flags.boosterWon && !m_flags.bonusWon; }
    // The idle test: no spin, feature, pop-up or store in progress (slotmath::isIdle).
    bool isContinueProcess() const { return slotmath::isIdle(m_flags); }
    // Balance += amount, entered in the coin ledger as `what` and saved (CoinLedger::apply);
    // a gain flies coins to the balance.
    void addToBalanceAndSave(double amount, CoinChange what, const SpinWindow* spin = nullptr);
    // The spin just stopped, as its pay line records it: the window shown and whether it
    // was a free spin.
    SpinWindow spinWindow() const;
    // Boosters owned += count, entered in the coin ledger as `what` and saved.
    void addToBoosterAndSave(int count, CoinChange what);
    // The flying coins from the win label to the balance.
    void showEffectWinCoins() { m_hud.showEffectWinCoins(); }
    // A double-up gain of 1 coin or more: paid, saved, shown on the win label.
    void addCoinsWinDoubleUpGame(double amount);
    // The continuation after a spin without wins and after the advert: the next free spin.
    void onDelayNonMatch(float dt);
    // After the bonus prize is paid.
    void onBonusDelay(float dt);
    // After the level-up pop-up is dismissed.
    void onLevelDelay(float dt);
    // Carries out a pending level-up (slotmath::carryOutLevelUp) when nothing blocks it.
    void processlevelComplete();
    void calcLevelPointTh();

    // GameListener: the host's grants and the end of its advert.
    void onAddCoinBonus(int coins) override;
    void onAddBoosterBonus(int boosters) override;
    void onShowAdsFinished() override;

    // ---- win evaluation and display (BaseStageWinDisplay.cpp) ----
    // Fills the win list from the fifteen cells (slotmath::processMatchingSymbols).
    void processMatchingSymbols();
    // The weaker of two wins on one line dropped; the win amount reset to 0.
    void repeatWinRemove(float dt);
    // Prices and pays the win list (slotmath::calcWinScore).
    void calcWinScore();
    // The end-of-spin display step: the continuation after no win, or payment, big win, sound,
    // booster pop-up and the display tick.
    void dispMatchingInfo();
    // Ends the win display (the win presenter's): its tick stops and no symbol of the last
    // spin keeps pulsing.
    void stopWinDisplay() { m_winPresenter.stopWinDisplay(); }
    const slotmath::WinList& getWinList() const { return m_wins; }

    // ---- pop-ups (BaseStageFeatures.cpp; the big win, the wheel and the double-up game in
    // BaseStageBonusGames.cpp): each disp hands its pop-up to the pop-up host and sets its
    // flag, each remove takes it away through the host and clears the flag ----
    void dispBigWinLayer();
    void removeBigWinLayer();
    void dispFreeSpinWonLayer(int scatters);
    void removeFreeSpinWonLayer();
    void dispRemainFreeSpinLayer();
    void removeRemainFreeSpinLayer();
    void dispBonusLayer();
    void removeBonusLayer(int prize);
    void dispBonusWinLayer(int prize);
    void removeBonusWinLayer();
    // After the last free spin: what the free-spins round paid (FreeSpinsTotalLayer). It
    // only announces; its close gives the buttons back.
    void dispFreeSpinsTotalLayer();
    void removeFreeSpinsTotalLayer();
    void dispBoosterWonLayer(int boosters);
    void removeBoostetrWonLayer();
    void dispDoubleUpLayer();
    void removeDoubleUpLayer();
    void dispNoMoneyLayer();
    void removeNoMoneyLaer();
    void dispNoBooseterLayer();
    void removeNoBoosterLayer();
    void dispLimitRateLayer();
    void removeLimitRateLayer();
    void dispLevelComplete();
    void removeLevelComplete();
    // The pop-ups held now (nullptr when not shown).
    RemaininFreeSpinLayer* returnRemainFreeSpinLayer() const;
    NoMoneyLayer* returnNoMoneyLayer() const;
    // The next free spin as soon as nothing waits for it (takeNextFreeSpin after 0.04 s): every
    // dismissal that can free the round asks for it.
    void resumeRound();

    // The bonus games shown now (nullptr when none is).
    BonusWheelLayer* returnBonusLayer() const;
    BigWinLayer* getBigWinLayer() const;
    DoubleUpLayer* getDoubleUpLayer() const;
    // The modal shade (hidden unless a pop-up that uses it shows).
    engine::Sprite* getMask() const { return m_hud.getMask(); }

    // ---- controls (BaseStageControls.cpp) ----
    static constexpr float kHoldTickSeconds = StageHud::kHoldTickSeconds;
    static constexpr int kHoldTicksToSpin = StageHud::kHoldTicksToSpin;
    void onBetPlus(engine::Ref* sender);
    void onBetMinus(engine::Ref* sender);
    void onLinePlus(engine::Ref* sender);
    void onLineMinus(engine::Ref* sender);
    void onBoostPlus(engine::Ref* sender);
    void onBoostMinus(engine::Ref* sender);
    // All lines, then a spin on the next frame.
    void onMaxLine(engine::Ref* sender);
    void onLeftLineBtns(engine::Ref* sender);
    void onRightLineBtns(engine::Ref* sender);
    // Line bet from the ladder at the bet index, saved for the next visit.
    void calcBet();
    // Maximum bet index for the level (slotmath::calcMaxBetIdx).
    void calcMaxBetIdx();
    // Hold tick of the spin button, every 0.2 s while pressed.
    void keepPushingFrank(float dt) { m_hud.keepPushingFrank(dt); }
    // Enables or disables the paytable, max-lines and side line buttons; disabling shows the
    // spin button's normal texture.
    void spinBtnEnable(bool enabled) { m_hud.spinBtnEnable(enabled); }
    // Logs "Touch Enable ========= true|false" and runs spinBtnEnable.
    void setBtnEnabled(bool enabled);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    engine::Sprite* getSpinButton() const { return m_hud.getSpinButton(); }
    int getHoldCounter() const { return m_hud.getHoldCounter(); }

    // ---- top-bar and stage menus (BaseStageMenus.cpp) ----
    // Free coins, free boosters and free coins by video ask the host, whatever the stage is
    // doing; the host answers later, if at all, through onAddCoinBonus / onAddBoosterBonus.
    void onFreeCoins(engine::Ref* sender);
    void onFreeBooster(engine::Ref* sender);
    void onGetFreeCoins(engine::Ref* sender);
    // The paytable, when the stage is idle.
    void onInfo(engine::Ref* sender);
    // Home: a new lobby replaces the stage at once (also during a spin, whose stake is already
    // saved), then the host is asked for a Chartboost advert.
    void onSetting(engine::Ref* sender);

    // The meta pop-ups the stage hosts (through the pop-up host, as the others); each shows
    // once at a time, disables the stage's controls while it is up and gives them back when it
    // goes.
    // The paytable slides down from the top over 0.2 s (z-order 9).
    void dispSymbolLayer();
    void removeSymbolLayer();
    InfoScreenLayer* returnSymbolLayer() const;
    // The stores slide down from (0, 301) over 0.2 s (z-order 9) and make the stage the host
    // of the stores (g_nPageState 3). The booster store shares its flag with the settings
    // screen: while one is open the other is refused.
    void dispCoinStoreLayer();
    void removeCoinStoreLayer();
    void dispBoosterStoreLayer();
    void removeBoosterStoreLayer();
    // The settings screen over the mask (z-order 7), grown from 0.7.
    void showSetting();
    void hideSetting();

    // ---- screen (built by the HUD, StageHud.h; refreshed in BaseStageLabels.cpp) ----
    // Line bet, total bet, lines and level labels.
    void dispLabelInfo();
    // Win label; offers the double-up button for a win outside free spins.
    void dispWinLabel();
    // Balance label, at the smaller size at "labelBalance" from a million up.
    void dispBallanceLabel(double balance) { m_hud.dispBallanceLabel(balance); }
    void dispBoosterLabel();
    void dispScoreLabel();
    // Experience bar (cropped fill) and score; marks a pending level-up at a full bar.
    void dispLevelSprite();
    void dispBtnDoubleUpGame();
    void hideBtnDoubleUpGame();
    void onBtnDoubleGame(engine::Ref* sender);
    // Shows or hides the modal shade.
    void setMaskVisible(bool visible) { m_hud.setMaskVisible(visible); }

    // ---- payline drawings (the win presenter's) and side line buttons (BaseStageLines.cpp) ----
    void nonVisibleLineSys() { m_winPresenter.nonVisibleLineSys(); }
    void dispLineSysInfo(int n) { m_winPresenter.dispLineSysInfo(n); }
    void dispLineInfos();
    // Makes n the active line count when 0 < n <= maximum and the stage is idle.
    void callLineSystem(int n);
    DrawLine* getDrawLine(int i) const { return m_winPresenter.getDrawLine(i); }

    // Pushes every holder's state onto its picture; the draw hook runs it every frame.
    void updateReelPictures() { m_reelSet.updateReelPictures(); }
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void update(float dt) override;

    // The stage's keys, flags, window, wins and spin button for the state report.
    void reportState(StateReport& report) const override;

    // ---- state, read by the round and by tests ----
    const Reel& getReel(int reel) const { return m_reelSet.getReel(reel); }
    // Symbol shown in cell c (0-14) now; nullptr for a cell outside or an empty position.
    SymbolInfo* returnCellSymbol(int cell) const { return m_reelSet.returnCellSymbol(cell); }
    // Kinds of the fifteen cells recorded by the last processStopSpin (-1 before any).
    const std::array<int, kCellCount>& getResultKinds() const { return m_resultKinds; }
    const slotmath::RoundFlags& getFlags() const { return m_flags; }
    bool isSpinning() const { return m_flags.spinning; }
    bool isFastReels() const { return m_flags.fastReels; }
    void setFastReels(bool fast) { m_flags.fastReels = fast; }
    bool isFreeSpinsWon() const { return m_flags.freeSpinsWon; }
    bool isBonusWon() const { return m_flags.bonusWon; }
    bool isScatterAnticipation() const { return m_reelSet.isScatterAnticipation(); }
    bool isBonusAnticipation() const { return m_reelSet.isBonusAnticipation(); }
    bool isAnticipationSoundPlaying() const { return m_reelSet.isAnticipationSoundPlaying(); }
    int getBoosterCount() const { return m_nBoosterCount; }
    float getWinValue() const { return m_rWin; }
    float getLineBet() const { return m_rLineBet; }
    // The total bet a spin stakes now: line bet x lines (slotmath::totalBetFor).
    float getTotalBet() const { return slotmath::totalBetFor(m_rLineBet, m_nLineNum); }
    // The line bet and total bet of the spin in progress (or the last one), as it was staked.
    float spinLineBet() const { return static_cast<float>(m_spinStake.lineBet); }
    float spinTotalBet() const { return slotmath::totalBetFor(spinLineBet(), m_nLineNum); }
    int getBetIdx() const { return m_nBetIdx; }
    int getMaxBetIdx() const { return m_nMaxBetIdx; }
    int getLineNum() const { return m_nLineNum; }
    int getMaxLineNum() const { return m_nMaxLineNum; }
    int getBoosterPerSpin() const { return m_nBoosterPerSpin; }
    int getFreeSpinsRemaining() const { return m_nFreeSpinsRemaining; }
    int getSpinsThisVisit() const { return m_nSpinsThisVisit; }
    int getWinningSpinsThisVisit() const { return m_nWinningSpinsThisVisit; }
    double getShownBalance() const { return m_hud.getShownBalance(); }
    engine::Label* getBalanceLabel() const { return m_hud.getBalanceLabel(); }

  protected:
    BaseStage() = default;
    bool init() override;
    // Entering the running scene runs the daily-gift due check.
    void onEnter() override;
    void onExit() override;

    // Reads the stage description: paylines, side button records and thresholds; then the
    // symbol set.
    void loadLineSystemInfo();
    // The fifteen kinds now shown (-1 for an empty cell).
    slotmath::Window currentWindow() const { return m_reelSet.currentWindow(); }
    // The rate prompt or the host's per-spin advert.
    void processRateOrAdvert();
    // This stage becomes instance().
    void makeInstance();

  private:
    // A side line button selects its line count when the stage is idle.
    void onSideButton(engine::Ref* sender, bool left);
    // The active line count changed: symbols back to z-order 1, drawings 1 .. count shown,
    // labels and side buttons refreshed.
    void showLineCount();

    // The reels and the symbols they show; their pictures are the stage's children.
    ReelSet m_reelSet{*this, reelHooks()};
    std::array<int, kCellCount> m_resultKinds{};

    // Lines: the stage description's records and the same paylines ready for evaluation.
    std::vector<engine::RefPtr<LineSystemInfo>> m_lineSystemInfoArray;  // payline p is p - 1
    std::vector<slotmath::Payline> m_paylines;
    slotmath::LineCells m_lineCells;
    int m_nMaxLineNum = 0;

    // Stake and round values.
    slotmath::RoundFlags m_flags;
    int m_nLineNum = 0;
    float m_rLineBet = 1.0f;
    int m_nBetIdx = 0;
    int m_nMaxBetIdx = 0;
    int m_nPrevMaxBetIdx = 0;
    int m_nBoosterPerSpin = 0;
    // The stake of the spin in progress, copied when it starts: it prices the spin and its
    // wheel whatever the controls or a level-up change meanwhile.
    slotmath::Stake m_spinStake;
    float m_rWin = 0.0f;
    double m_rBalanceBeforeSpin = 0.0;
    int m_nFreeSpinsRemaining = 0;
    int m_nFreeSpinScatters = 3;
    int m_nBonusCount = 0;
    int m_nBoostersWon = 0;
    double m_rFreeSpinsRoundWin = 0.0;  // spin and wheel pays since the free spins began
    int m_nBonusAmount = 0;
    int m_nSpinsThisVisit = 0;
    int m_nWinningSpinsThisVisit = 0;
    bool m_fThisSpinWon = false;
    int m_nLevelPointTh = 0;
    slotmath::WinList m_wins;
    // Shows m_wins: payline drawings, the display tick, the pulsing symbols.
    WinPresenter m_winPresenter{*this, m_reelSet, m_wins, m_lineSystemInfoArray,
                                WinPresenter::Hooks{[this](const slotmath::WinRecord& shown) {
                                    return onWinPhaseEnded(shown);
                                }}};

    int m_nBoosterCount = 0;  // boosters shown by the result

    // Labels, top bar, steppers, side buttons, the spin button (children of the stage).
    StageHud m_hud{*this};

    // Every pop-up over the stage, by kind (defined in definePopups; the rate prompt is kept,
    // hidden, once made).
    PopupHost m_popups{*this, popupHooks()};
    // What a coin grant of the host listener is, in the coin ledger: the host's own, or the
    // rate prompt's gift passed through it.
    CoinChange m_coinGrantKind = CoinChange::HostGrant;

    // The host's hold on the stage's buttons and shades, and the placement of every kind.
    PopupHost::Hooks popupHooks();
    // What the stage does when the reels begin to stop and when they have stopped.
    ReelSet::Hooks reelHooks();
    // The end of a win display phase: a feature pop-up or the next free spin when one is due
    // (true: the round took over).
    bool onWinPhaseEnded(const slotmath::WinRecord& shown);
    void definePopups();
};
