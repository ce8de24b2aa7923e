#pragma once
// BaseStage: the screen of one themed slot machine. The round itself is the round machine's
// (slotmath::RoundMachine: the order of a spin and of everything it owes); the stage hands it
// the player's and the pop-ups' events and turns the intents it answers into pictures, sounds,
// timing and the coin ledger's entries. It decides nothing of the round on its own.
//
// Its collaborators: the reel set (strips, motion, anticipation: ReelSet.h), the HUD (labels,
// top bar, steppers, hold-to-spin: StageHud.h), the win presenter (the display tick, paylines,
// pulses: WinPresenter.h) and the pop-ups (every kind, shown through one pop-up host:
// StagePopups.h).
//
// A stake, from the bet button to the ledger: onBetPlus sets the line bet (calcBet saves it);
// onSpin asks the machine for a spin with the stake of the controls (processSpin); the machine
// copies the stake and answers "take the stake", which carryOut enters in the ledger
// (CoinLedger::apply, one line and one save), and "spin the reels" with the window it drew.
// The reels' stop (processStopSpin) answers the pay, the pop-ups and the next free spin.
//
// The files: BaseStage.cpp (building, hooks), BaseStageRound.cpp (events in, intents out),
// BaseStagePopups.cpp (what the round's pop-ups wait for),
// BaseStageWinDisplay.cpp (what a stop shows), BaseStageControls.cpp, BaseStageMenus.cpp,
// BaseStageLabels.cpp, BaseStageLines.cpp, BaseStageReport.cpp, BaseStageAutoplay.cpp (autoplay).
//
// Reels are numbered 0-4 from the left; cells are row * 5 + reel with row 0 the top row.

#include <array>
#include <optional>
#include <vector>

#include "data/CoinLedger.h"
#include "engine/base/RefPtr.h"
#include "host/GameListener.h"
#include "math/Autoplay.h"
#include "math/Evaluation.h"
#include "math/Paylines.h"
#include "math/RoundMachine.h"
#include "math/StakeRules.h"
#include "math/Symbols.h"
#include "paylines/LineInfo.h"
#include "paylines/LineSystemInfo.h"
#include "stage/PopupHost.h"
#include "stage/ReelSet.h"
#include "stage/StageHud.h"
#include "stage/StagePopups.h"
#include "stage/StakeControls.h"
#include "stage/SymbolInfo.h"
#include "stage/SymbolSprite.h"
#include "stage/WinPresenter.h"
#include "ui/BaseLayer.h"

namespace engine {
class Event;
class Label;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class BigWinLayer;
class BonusWheelLayer;
class DoubleUpLayer;
class DrawLine;
class InfoScreenLayer;
class NoMoneyLayer;
class RemainFreeSpinLayer;

class BaseStage : public BaseLayer, public GameListener {
  public:
    static constexpr int kReelCount = ReelSet::kReelCount;
    static constexpr int kRowCount = ReelSet::kRowCount;
    static constexpr int kCellCount = ReelSet::kCellCount;
    static constexpr int kMaxStripLength = ReelSet::kMaxStripLength;
    static constexpr int kSymbolZOrder = ReelSet::kSymbolZOrder;
    using Reel = ReelSet::Reel;

    ENGINE_CREATE_FUNC(BaseStage)
    // A scene holding a new stage for the current g_nGameStage.
    static engine::Scene* scene();
    // The stage built last (nullptr once it is gone).
    static BaseStage* instance();

    ~BaseStage() override;

    // ---- symbol set and reels (the reel set, ReelSet.h) ----
    const std::vector<SymbolInfo*>& getSymbolInfoArray() const {
        return m_reelSet.getSymbolInfoArray();
    }
    int returnIdxBySymbolIdx(int kind) const { return m_reelSet.returnIdxBySymbolIdx(kind); }
    void processBonusScatter(int n, bool certain) { m_reelSet.processBonusScatter(n, certain); }
    void changeSymbolsZOrder(int z) { m_reelSet.changeSymbolsZOrder(z); }
    // A new opening window, four symbols per reel under the reel rule.
    void initItemsLoad() { m_reelSet.initItemsLoad(); }

    // ---- the round (BaseStageRound.cpp) ----
    // The player's spin: when the round is idle and progress is saved, processSpin.
    void onSpin(float dt);
    // Asks the machine for a spin with the stake of the controls: a paid spin when idle (or
    // the no-money / no-booster prompt when it cannot be paid), the next free spin when one is
    // due. Ignored, with a log line, while the reels turn.
    void processSpin();
    // The reels are at rest: the machine evaluates and pays; the stop is shown.
    virtual void processStopSpin();
    // The next free spin, when the machine awaits one and nothing holds it.
    void processFreeSpin();
    // The 2-second continuation (after a stop without wins, after the advert): the next free
    // spin when one is due.
    void onDelayNonMatch(float dt);
    // The idle test: no spin, owed feature, pop-up or store in progress (the machine's).
    bool isContinueProcess() const { return m_round->isIdle(); }
    // Balance += amount, entered in the coin ledger as `what` and saved (CoinLedger::apply);
    // a gain flies coins to the balance.
    void addToBalanceAndSave(double amount, CoinChange what, const SpinWindow* spin = nullptr);
    // The spin just stopped, as its pay line records it: the window shown and whether it
    // was a free spin.
    SpinWindow spinWindow() const;
    // Boosters owned += count, entered in the coin ledger as `what` and saved.
    void addToBoosterAndSave(int count, CoinChange what);
    // The double-up game's result: paid once per game when 1 coin or more, shown on the win
    // label.
    void addCoinsWinDoubleUpGame(double amount);
    // Opens a pop-up the player asks for over the idle stage (the stores, the settings, the
    // paytable, the double-up game); refused, with a log line, while the round is busy.
    void openPopup(slotmath::Popup popup);
    // Closes the pop-up of kind as its close button does: taken away, and its close told to
    // the round with the player's choice. Nothing when it is not up.
    void closePopup(PopupKind kind, slotmath::Choice choice = slotmath::Choice::Close);

    // GameListener: the host's grants and the end of its advert.
    void onAddCoinBonus(int coins) override;
    void onAddBoosterBonus(int boosters) override;
    void onShowAdsFinished() override;

    // ---- the stop's display (BaseStageWinDisplay.cpp) ----
    // The stop's sound, the scatter symbols' sound mark, the win symbols' logs and the win
    // presenter's display of the wins.
    void dispMatchingInfo();
    // Ends the win display: its tick stops and no symbol of the last spin keeps pulsing.
    void stopWinDisplay() { m_winPresenter.stopWinDisplay(); }
    const slotmath::WinList& getWinList() const { return m_wins; }

    // ---- pop-ups (BaseStagePopups.cpp) ----
    // The pop-ups held now (nullptr when not shown).
    RemainFreeSpinLayer* returnRemainFreeSpinLayer() const;
    NoMoneyLayer* returnNoMoneyLayer() const;
    BonusWheelLayer* returnBonusLayer() const;
    BigWinLayer* getBigWinLayer() const;
    DoubleUpLayer* getDoubleUpLayer() const;
    InfoScreenLayer* returnSymbolLayer() const;
    bool isPopupShown(PopupKind kind) const { return m_popups.isShown(kind); }
    // Closes the paytable and the settings screen (their own close buttons call these).
    void removeSymbolLayer() { closePopup(PopupKind::Paytable); }
    void hideSetting() { closePopup(PopupKind::Settings); }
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
    // Hold tick of the spin button, every 0.2 s while pressed.
    void onSpinHoldTick(float dt) { m_hud.onSpinHoldTick(dt); }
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

    // ---- autoplay (BaseStageAutoplay.cpp) ----
    // The AUTO button: while autoplay runs it stops it (the spin under way plays out);
    // otherwise, when the stage is idle, it opens the autoplay panel.
    void onAuto(engine::Ref* sender);
    // The autoplay panel over the mask (z-order 15), grown from 0.7; START starts autoplay
    // with its choices.
    void dispAutoplayLayer();
    void removeAutoplayLayer();
    // Starts autoplay (the panel's choices; see slotmath::Autoplay) at the total bet and
    // balance of this moment; false for a choice the panel does not offer.
    bool startAutoplay(int spins, int winLimit, int lossLimit);
    // Ends autoplay for reason; nothing when it does not run.
    void stopAutoplay(slotmath::AutoplayStop reason);
    const slotmath::Autoplay& getAutoplay() const { return m_autoplay; }
    // The pause autoplay leaves between a spin coming to rest (the stage idle again) and the
    // next: a win shows a while, a spin without one hardly waits.
    static constexpr float kAutoplayPauseAfterWin = 1.0f;
    static constexpr float kAutoplayPauseAfterLoss = 0.25f;

    // ---- screen (built by the HUD, StageHud.h; refreshed in BaseStageLabels.cpp) ----
    // Line bet, total bet, lines and level labels.
    void dispLabelInfo();
    // The win label.
    void dispWinLabel();
    // Balance label, at the smaller size at "labelBalance" from a million up.
    void dispBalanceLabel(double balance) { m_hud.dispBalanceLabel(balance); }
    void dispBoosterLabel();
    void dispScoreLabel();
    // Experience bar (cropped fill) and score.
    void dispLevelSprite();
    void dispBtnDoubleUpGame() { m_hud.showDoubleUpButton(); }
    void hideBtnDoubleUpGame() { m_hud.hideDoubleUpButton(); }
    // The double-up button: the double-up game, when the round is idle.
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

    // The stage's keys, the round, the window, wins and spin button for the state report.
    void reportState(StateReport& report) const override;

    // ---- state, read by the round and by tests ----
    const slotmath::RoundMachine& round() const { return *m_round; }
    const Reel& getReel(int reel) const { return m_reelSet.getReel(reel); }
    // Symbol shown in cell c (0-14) now; nullptr for a cell outside or an empty position.
    SymbolInfo* returnCellSymbol(int cell) const { return m_reelSet.returnCellSymbol(cell); }
    // Kinds of the fifteen cells of the last stop (-1 before any).
    const std::array<int, kCellCount>& getResultKinds() const { return m_resultKinds; }
    bool isSpinning() const { return m_round->phase() == slotmath::RoundPhase::Spinning; }
    bool isScatterAnticipation() const { return m_reelSet.isScatterAnticipation(); }
    bool isBonusAnticipation() const { return m_reelSet.isBonusAnticipation(); }
    bool isAnticipationSoundPlaying() const { return m_reelSet.isAnticipationSoundPlaying(); }
    float getWinValue() const { return m_rWin; }
    float getLineBet() const { return m_stake.lineBet(); }
    // The total bet a spin stakes now: line bet x lines (slotmath::totalBetFor).
    float getTotalBet() const { return m_stake.totalBet(); }
    int getBetIdx() const { return m_stake.betIdx(); }
    int getMaxBetIdx() const { return m_stake.maxBetIdx(); }
    int getLineNum() const { return m_stake.lines(); }
    int getMaxLineNum() const { return m_stake.maxLines(); }
    int getBoosterPerSpin() const { return m_stake.boosterPerSpin(); }
    int getFreeSpinsRemaining() const { return m_round->freeSpinsRemaining(); }
    int getSpinsThisVisit() const { return m_round->spinsThisVisit(); }
    double getShownBalance() const { return m_hud.getShownBalance(); }
    engine::Label* getBalanceLabel() const { return m_hud.getBalanceLabel(); }

  protected:
    BaseStage() = default;
    bool init() override;
    // Entering the running scene runs the daily-gift due check.
    void onEnter() override;
    void onExit() override;

    // Start values: the stake (StakeControls::open), experience, boosters owned; the round
    // machine with the player's progress.
    void initInfo();
    // Reads the stage description: paylines, side button records and thresholds; then the
    // symbol set.
    void loadLineSystemInfo();
    // This stage becomes instance().
    void makeInstance();

  private:
    // How the next free spin follows when the machine awaits it: after the win display's
    // phase (a stop with wins), after a pause of 2 s (a stop without, the advert's end), or at
    // once (a pop-up's close).
    enum class FreeSpinCue { WinDisplay, Pause, Soon };

    // ---- events in, intents out (BaseStageRound.cpp) ----
    void send(const slotmath::RoundEvent& event, FreeSpinCue cue = FreeSpinCue::Soon);
    void keepOwedRound(const slotmath::RoundIntents& intents);
    // At the stage's opening: the round the last run left on this machine goes on (OwedRounds).
    void resumeOwedRound();
    void carryOut(const slotmath::RoundIntent& intent, FreeSpinCue cue);
    void startReels(bool freeSpin);
    void takeStake(const slotmath::RoundIntent& intent);
    void pay(const slotmath::RoundIntent& intent);
    void processLevelComplete(const slotmath::RoundIntent& intent);
    void logRateCheck() const;
    void endFreeSpins();
    void awaitFreeSpin(FreeSpinCue cue);
    void scheduleContinuation();

    // ---- pop-ups (BaseStagePopups.cpp) ----
    StagePopups::Hooks popupHooks();
    StagePopups::Values popupValues() const;
    // Shows the pop-up the round asks for. The wheel and the free spins won wait for the win
    // display to reach their win (onWinPhaseEnded), so a spin's wins are seen first.
    void showPopup(const slotmath::RoundIntent& intent);
    void showHeldPopup();

    // A side line button selects its line count when the stage is idle.
    void onSideButton(engine::Ref* sender, bool left);
    // The active line count changed: symbols back to z-order 1, drawings 1 .. count shown,
    // labels and side buttons refreshed.
    void showLineCount();
    // What the stage does when the reels begin to stop and when they have stopped.
    ReelSet::Hooks reelHooks();
    // The end of a win display phase: the held wheel or free-spins pop-up when the phase
    // showed its win, or the next free spin when one is awaited (true: the round took over).
    bool onWinPhaseEnded(const slotmath::WinRecord& shown);

    // The reels and the symbols they show; their pictures are the stage's children.
    ReelSet m_reelSet{*this, reelHooks()};
    std::array<int, kCellCount> m_resultKinds{};

    // Lines: the stage description's records and the same paylines ready for evaluation.
    std::vector<engine::RefPtr<LineSystemInfo>> m_lineSystemInfoArray;  // payline p is p - 1
    std::vector<slotmath::Payline> m_paylines;

    // The controls' stake (the machine copies it when a spin starts).
    StakeControls m_stake;

    // The round: made once the paylines are read.
    std::optional<slotmath::RoundMachine> m_round;
    // The win label's amount and the last stop's wins (shown by the win presenter).
    float m_rWin = 0.0f;
    slotmath::WinList m_wins;
    // The wheel or free-spins pop-up the round asked for, held for the win display.
    slotmath::Popup m_heldPopup = slotmath::Popup::None;
    // The next free spin waits for the win display's phase end.
    bool m_freeSpinAfterWinDisplay = false;
    bool m_spinLineDue = false;  // the stopped spin's ledger line is not written yet

    WinPresenter m_winPresenter{*this, m_reelSet, m_wins, m_lineSystemInfoArray,
                                WinPresenter::Hooks{[this](const slotmath::WinRecord& shown) {
                                    return onWinPhaseEnded(shown);
                                }}};
    // Labels, top bar, steppers, side buttons, the spin button (children of the stage).
    StageHud m_hud{*this};
    // Every pop-up over the stage, by kind.
    StagePopups m_popups{*this, popupHooks()};

    // ---- autoplay (BaseStageAutoplay.cpp) ----
    // Per frame while autoplay runs: once the stage is idle with no pop-up up, the spin it
    // took is settled (its win and the balance), and after the pause the next spin is asked.
    void stepAutoplay(float dt);
    // Stops autoplay for a pop-up that needs the player (free spins won, the wheel, prompts,
    // level-up, the rate prompt, stores, settings, the paytable).
    void stopAutoplayFor(PopupKind kind);
    void showAutoplayButton();

    slotmath::Autoplay m_autoplay;
    bool m_fAutoplaySpinOut = false;  // a spin autoplay asked for is not settled yet
    float m_rAutoplayIdle = 0.0f;     // seconds the stage has been idle since that spin
    float m_rAutoplayPause = 0.0f;    // the pause that spin asks for before the next
};
