#pragma once
// StageHud: what a stage shows around its reels and what the player presses there. It builds
// the screen once per visit (dressing, top bar with balance, boosters, level and experience
// bar and the host buttons, the bottom steppers, the spin and max-lines buttons, the side line
// buttons, the nine labels, the hidden shade, dim sprite and coin effects), refreshes the
// labels with the values it is given, enables and disables the buttons, and runs the
// hold-to-spin spin button. Every button is a named menu item (see GameStateReport.h), each
// group in a menu at (0, 0), so the button positions are stage positions; every button calls
// the stage's handler of the same job (onBetPlus ...). The HUD decides nothing of the round.

#include <array>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "math/Paylines.h"
#include "paylines/LineInfo.h"
#include "stage/PopupHost.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BaseStage;

class StageHud {
  public:
    static constexpr float kHoldTickSeconds = 0.2f;  // spin-button hold tick
    static constexpr int kHoldTicksToSpin = 8;       // a press held 1.6 s spins

    explicit StageHud(BaseStage& stage);

    // The side line buttons' pictures and thresholds from the stage description (before
    // loadLineBtns).
    void setSideLayout(const slotmath::LineLayout& layout);

    // ---- building ----
    // Mask (hidden), reel frame and background.
    void loadLayers();
    void loadTopToolbar();
    // Max lines, spin button, the six steppers and the AUTO button.
    void loadLevelBtns();
    // Side line buttons from "btSide1" / "btSide2".
    void loadLineBtns();
    void loadLabels();
    // Dim sprite and the coin-effect sprites.
    void loadLuxury();

    // ---- showing ----
    void showBetLabels(float lineBet, float totalBet, int lines, int level);
    void showWin(double amount);
    // Balance label, at the smaller size at "labelBalance" from a million up.
    void dispBalanceLabel(double balance);
    // The screen's own balance counter: starts at balance; each step goes a twentieth of the
    // way to balance (at once when that is under half a coin) and shows it.
    void resetBalance(double balance);
    void stepBalance(double balance);
    double getShownBalance() const { return m_rShownBalance; }
    void showBoosters(int owned, int perSpin);
    void showScore(int score);
    // Experience bar: the fill cropped to ratio (held to 0-1).
    void showLevelBar(double ratio);
    // The double-up button above the spin button; false when the screen has none.
    bool showDoubleUpButton();
    void hideDoubleUpButton();
    // The shade a pop-up is shown over: the mask, or the dim sprite.
    void setShade(PopupHost::Shade shade, bool visible);
    // The flying coins from the win label to the balance.
    void showEffectWinCoins();
    // The AUTO button's label: "AUTO", or while autoplay runs "STOP" and the spins left.
    void showAutoplay(bool running, int remaining);
    // Side buttons lit from their threshold up to lines.
    void dispLineInfos(int lines);
    // The line count a side button selects (its threshold); the first one's for a sender
    // that is none of them.
    int sideButtonThreshold(engine::Ref* sender, bool left) const;

    // ---- buttons ----
    // Enables or disables the paytable, max-lines and side line buttons; disabling shows the
    // spin button's normal texture.
    void spinBtnEnable(bool enabled);
    // The spin button: a press released inside spins at release; a press held 1.6 s spins at
    // that moment (onSpinHoldTick, every 0.2 s, scheduled on the stage); a
    // press released outside leaves the hold tick running.
    void onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onSpinHoldTick(float dt);
    int getHoldCounter() const { return m_nHoldCounter; }

    engine::Sprite* getMask() const { return m_mask; }
    engine::Sprite* getSpinButton() const { return m_spinButton; }
    engine::Label* getBalanceLabel() const { return m_lblBalance; }

  private:
    // The side line buttons' records from the stage description.
    struct SideLayout {
        std::vector<engine::RefPtr<LineInfo>> leftImages;
        std::vector<engine::RefPtr<LineInfo>> rightImages;
        std::vector<std::string> leftThresholds;
        std::vector<std::string> rightThresholds;
    };
    // One side line button: its lit and unlit variant, each in its own menu.
    struct SideButton {
        engine::MenuItemImage* lit = nullptr;
        engine::MenuItemImage* unlit = nullptr;
        engine::Menu* menu = nullptr;
    };
    void loadSideButtons(const char* entry, const std::vector<engine::RefPtr<LineInfo>>& images,
                         const std::vector<std::string>& thresholds,
                         std::vector<SideButton>& buttons, bool left);
    engine::Label* makeLabel(const std::string& name, const engine::Vec2& at, int z,
                             const engine::Color3B& colour, float fontSize);
    engine::MenuItemImage* addButton(const std::string& name, const std::string& normal,
                                     const std::string& selected, const std::string& disabled,
                                     const engine::Vec2& at, int z,
                                     void (BaseStage::*handler)(engine::Ref*));
    // The spin button's touch rectangle: centred on the sprite with its size truncated.
    bool isInsideSpinButton(const engine::Vec2& point) const;

    BaseStage& m_stage;
    SideLayout m_side;

    // Balance shown by the screen's own counter, and the one last written to its label.
    double m_rShownBalance = 0.0;
    double m_rLastLabelBalance = 0.0;
    int m_nHoldCounter = 0;

    // Screen elements (children of the stage, or of its menus).
    engine::Sprite* m_mask = nullptr;
    engine::Sprite* m_spinButton = nullptr;
    engine::Sprite* m_levelBarBack = nullptr;
    engine::Sprite* m_levelBarFill = nullptr;
    engine::Size m_levelBarSize;  // the fill picture's whole size
    engine::Sprite* m_dimSprite = nullptr;
    std::array<engine::Sprite*, 3> m_coinEffects{};
    engine::MenuItemImage* m_btnPaytable = nullptr;
    engine::MenuItemImage* m_btnMaxLine = nullptr;
    engine::MenuItemImage* m_btnDoubleUp = nullptr;
    std::vector<SideButton> m_leftButtons;
    std::vector<SideButton> m_rightButtons;
    engine::Label* m_lblLineBet = nullptr;
    engine::Label* m_lblLines = nullptr;
    engine::Label* m_lblBoosterPerSpin = nullptr;
    engine::Label* m_lblTotalBet = nullptr;
    engine::Label* m_lblWin = nullptr;
    engine::Label* m_lblBalance = nullptr;
    engine::Label* m_lblBoosterCount = nullptr;
    engine::Label* m_lblLevel = nullptr;
    engine::Label* m_lblExperience = nullptr;
    engine::Label* m_lblAuto = nullptr;
};
