#pragma once
// BaseStage: the screen of one themed slot machine. The round itself is the round machine's
// (slotmath::RoundMachine: the order of a spin and of everything it owes); the stage hands it
// the player's and the pop-ups' events and turns the intents it answers into pictures, sounds,
// timing and the coin ledger's entries. It decides nothing of the round on its own.
//
// Its collaborators: the reel set (strips, motion, anticipation: ReelSet.h), the HUD (labels,
// top bar, steppers, hold-to-spin: StageHud.h), the win presenter (the display tick, paylines,
// pulses: WinPresenter.h), the free-spin pacer (when an awaited free spin starts:
// FreeSpinPacer.h), the pop-ups (every kind, shown through one pop-up host: StagePopups.h),
// the stake buttons (StakeButtons.h), autoplay (AutoplayDriver.h, which asks its spins of the
// stage), the round bridge (the round's side in the player's files: RoundBridge.h) and the
// state report's writer (StageReporter.h).
//
// A stake, from the bet button to the ledger: onBetPlus has the stake buttons step the line
// bet (StakeControls::calcBet saves it); onSpin asks the machine for a spin with the stake of
// the controls (processSpin); the machine copies the stake and answers "take the stake", which
// carryOut enters in the ledger through the round bridge (one line and one save), and "spin
// the reels" with the window it drew. The reels' stop (processStopSpin) answers the pay, the
// pop-ups and the next free spin.
//
// The files: BaseStage.cpp (building, hooks), BaseStageRound.cpp (events in, intents out),
// BaseStagePopups.cpp (the pop-ups the round asks for), BaseStageControls.cpp (the spin
// button's touches), BaseStageMenus.cpp (host buttons, home, AUTO), BaseStageLabels.cpp.
//
// Reels are numbered 0-4 from the left; cells are row * 5 + reel with row 0 the top row.

#include <array>
#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "host/GameListener.h"
#include "math/Evaluation.h"
#include "math/Paylines.h"
#include "math/RoundMachine.h"
#include "math/StakeRules.h"
#include "math/Symbols.h"
#include "paylines/LineInfo.h"
#include "stage/AutoplayDriver.h"
#include "stage/FreeSpinPacer.h"
#include "stage/PopupHost.h"
#include "stage/ReelSet.h"
#include "stage/RoundBridge.h"
#include "stage/StageHud.h"
#include "stage/StagePopups.h"
#include "stage/StakeButtons.h"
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

class BaseStage : public BaseLayer, public GameListener {
  public:
    ENGINE_CREATE_FUNC(BaseStage)
    // A scene holding a new stage for the current g_nGameStage.
    static engine::Scene* scene();
    // The stage built last (nullptr once it is gone).
    static BaseStage* instance();

    ~BaseStage() override;

    // ---- the reels (ReelSet.h) ----
    // Lengthens the strips after reel n (1-based) for anticipation; certain: the feature is won.
    void processBonusScatter(int n, bool certain) { m_reelSet.processBonusScatter(n, certain); }
    // Gives the pictures of the window's positions of every reel the z-order z.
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
    void processFreeSpin() { m_freeSpins.startIfDue(); }
    // The 2-second continuation (after a stop without wins, after the advert): the next free
    // spin when one is due (FreeSpinPacer.h).
    void onDelayNonMatch(float /*dt*/) { m_freeSpins.onDelayNonMatch(); }
    // The idle test: no spin, owed feature, pop-up or store in progress (the machine's).
    bool isContinueProcess() const { return m_round->isIdle(); }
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

    // The stop's display: the win presenter's (its sound, marks, logs and the display tick),
    // or for a stop without wins the continuation after 2 s.
    void dispMatchingInfo();

    // ---- pop-ups (BaseStagePopups.cpp; the one up of a kind: popups().get<T>(kind)) ----
    bool isPopupShown(PopupKind kind) const { return m_popups.isShown(kind); }
    // Closes the paytable (its own close button calls this).
    void removeSymbolLayer() { closePopup(PopupKind::Paytable); }

    // ---- controls (StakeButtons.h; the spin button's touches: BaseStageControls.cpp) ----
    void onBetPlus(engine::Ref* /*sender*/) { m_buttons.betPlus(); }
    void onBetMinus(engine::Ref* /*sender*/) { m_buttons.betMinus(); }
    void onLinePlus(engine::Ref* /*sender*/) { m_buttons.linesPlus(); }
    void onLineMinus(engine::Ref* /*sender*/) { m_buttons.linesMinus(); }
    void onBoostPlus(engine::Ref* /*sender*/) { m_buttons.boosterPlus(); }
    void onBoostMinus(engine::Ref* /*sender*/) { m_buttons.boosterMinus(); }
    // All lines, then a spin on the next frame.
    void onMaxLine(engine::Ref* /*sender*/) { m_buttons.maxLines(); }
    void onLeftLineBtns(engine::Ref* sender) { m_buttons.sideButton(sender, true); }
    void onRightLineBtns(engine::Ref* sender) { m_buttons.sideButton(sender, false); }
    // Makes n the active line count when 0 < n <= maximum and the stage is idle.
    void callLineSystem(int n) { m_buttons.callLineSystem(n); }
    // Logs "Touch Enable ========= true|false" and enables or disables the paytable,
    // max-lines and side line buttons (StageHud::spinBtnEnable).
    void setBtnEnabled(bool enabled);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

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

    // ---- autoplay (the autoplay driver, AutoplayDriver.h; BaseStageMenus.cpp) ----
    // The AUTO button: while autoplay runs it stops it (the spin under way plays out);
    // otherwise, when the stage is idle, it opens the autoplay panel (over the mask, z-order
    // 15, grown from 0.7), whose START starts autoplay with its choices.
    void onAuto(engine::Ref* sender);
    // Ends autoplay for reason; nothing when it does not run.
    void stopAutoplay(slotmath::AutoplayStop reason) { m_autoplay.stop(reason); }

    // ---- screen (built by the HUD, StageHud.h; refreshed in BaseStageLabels.cpp) ----
    // Line bet, total bet, lines and level labels.
    void dispLabelInfo() { m_buttons.dispLabelInfo(); }
    // The win label.
    void dispWinLabel();
    // Balance label, at the smaller size at "labelBalance" from a million up.
    void dispBalanceLabel(double balance) { m_hud.dispBalanceLabel(balance); }
    void dispBoosterLabel() { m_buttons.dispBoosterLabel(); }
    void dispScoreLabel();
    // Experience bar (cropped fill) and score.
    void dispLevelSprite();
    // The double-up button: the double-up game, when the round is idle.
    void onBtnDoubleGame(engine::Ref* sender);

    // ---- payline drawings (the win presenter's) and side line buttons (the stake buttons') ----
    void nonVisibleLineSys() { m_winPresenter.nonVisibleLineSys(); }
    void dispLineSysInfo(int n) { m_winPresenter.dispLineSysInfo(n); }
    void dispLineInfos() { m_buttons.dispLineInfos(); }

    // Pushes every reel holder's state onto its picture after the stage's own drawing.
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void update(float dt) override;

    // The stage's keys, the round, the window, wins and spin button (StageReporter.h).
    void reportState(StateReport& report) const override;

    // ---- state: the round and the collaborators, read by the stage's parts and by tests ----
    const slotmath::RoundMachine& round() const { return *m_round; }
    bool isSpinning() const { return m_round->phase() == slotmath::RoundPhase::Spinning; }
    // The win label's amount: the last spin's or feature's win.
    float getWinValue() const { return m_rWin; }
    const StakeControls& stake() const { return m_stake; }
    const ReelSet& reels() const { return m_reelSet; }
    const StageHud& hud() const { return m_hud; }
    const WinPresenter& winPresenter() const { return m_winPresenter; }
    const StagePopups& popups() const { return m_popups; }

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
    // ---- events in, intents out (BaseStageRound.cpp) ----
    void send(const slotmath::RoundEvent& event, FreeSpinPacer::Cue cue = FreeSpinPacer::Cue::Soon);
    // At the stage's opening: the round the last run left on this machine goes on.
    void resumeOwedRound();
    void carryOut(const slotmath::RoundIntent& intent, FreeSpinPacer::Cue cue);
    void startReels(bool freeSpin);
    void pay(const slotmath::RoundIntent& intent);
    void processLevelComplete(const slotmath::RoundIntent& intent);
    void logRateCheck() const;
    void endFreeSpins();
    // The machine awaits a free spin and nothing holds it (no pop-up over it, no advert).
    bool freeSpinDue() const;

    // ---- pop-ups (BaseStagePopups.cpp) ----
    StagePopups::Hooks popupHooks();
    StagePopups::Values popupValues() const;
    // Shows the pop-up the round asks for. The wheel and the free spins won wait for the win
    // display to reach their win (WinPresenter::hold), so a spin's wins are seen first.
    void showPopup(const slotmath::RoundIntent& intent);

    // What the stage does when the reels begin to stop and when they have stopped.
    ReelSet::Hooks reelHooks();

    // The reels and the symbols they show; their pictures are the stage's children.
    ReelSet m_reelSet{*this, reelHooks()};

    // The stage description's paylines (payline p is p - 1).
    std::vector<slotmath::Payline> m_paylines;

    // The controls' stake (the machine copies it when a spin starts).
    StakeControls m_stake;

    // The round: made once the paylines are read; its side in the player's files.
    std::optional<slotmath::RoundMachine> m_round;
    RoundBridge m_bridge;
    // The win label's amount and the last stop's wins (shown by the win presenter).
    float m_rWin = 0.0f;
    slotmath::WinList m_wins;

    // The wins' display, and the held pop-up or free spin that waits for it.
    WinPresenter m_winPresenter{*this, m_reelSet, m_wins, m_paylines,
                                WinPresenter::Hooks{[this](slotmath::Popup popup) {
                                                        m_popups.showHeld(popup, popupValues());
                                                    },
                                                    [this] {
                                                        processFreeSpin();
                                                        return isSpinning();
                                                    }}};
    // When the next free spin the machine awaits starts.
    FreeSpinPacer m_freeSpins{
        *this, m_winPresenter,
        FreeSpinPacer::Hooks{[this] { return freeSpinDue(); }, [this] { processSpin(); }}};
    // Labels, top bar, steppers, side buttons, the spin button (children of the stage).
    StageHud m_hud{*this};
    // Every pop-up over the stage, by kind.
    StagePopups m_popups{*this, popupHooks()};
    // What the stake's buttons do (the idle test and the spin on the next frame are the stage's).
    StakeButtons::Hooks stakeButtonsHooks();
    StakeButtons m_buttons{m_stake, m_hud, m_winPresenter, m_reelSet, stakeButtonsHooks()};

    // What autoplay asks of the stage: its spins, and whether it is ready for one.
    AutoplayDriver::Hooks autoplayHooks();
    AutoplayDriver m_autoplay{autoplayHooks()};
};
