#pragma once
// BaseStage: the screen of one themed slot machine and the owner of its round.
//
// It holds the reels: the twelve-symbol set, the five strips of symbol holders, the
// weighted draw and the reel rule (both from slotmath, fed by engine::random()), anticipation
// lengthening, the per-reel ticks with the stop profile and the tidy-up after a stop. The fifth
// reel's stop hands over to processStopSpin(), which records the 3 x 5 result.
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
#include "engine/base/RefPtr.h"
#include "math/GameTables.h"
#include "math/ReelRule.h"
#include "math/Symbols.h"
#include "stage/SymbolInfo.h"
#include "stage/SymbolSprite.h"

namespace engine {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class BaseStage : public BaseLayer {
  public:
    static constexpr int kReelCount = 5;
    static constexpr int kRowCount = 3;
    static constexpr int kCellCount = kReelCount * kRowCount;
    static constexpr int kMaxStripLength = 200;  // strips always stay below this
    static constexpr int kWindowLength = 4;      // three result rows and the one above
    static constexpr int kReelX0 = 127;          // x of reel 0; reels are 78 apart
    static constexpr int kReelDx = 78;
    static constexpr int kReelY0 = 116;  // y of reel position 0; positions are 69 apart
    static constexpr int kReelDy = 69;
    static constexpr int kSymbolZOrder = 1;
    static constexpr float kTickSeconds = 0.04f;
    static constexpr float kFastTickSeconds = 1.0f / 32.0f;  // free spins

    // One reel: its strip of holders (position 0 the lowest) and its motion.
    struct Reel {
        std::array<engine::RefPtr<SymbolSprite>, kMaxStripLength> positions;
        int length = 0;
        float speed = 0.0f;
        float acceleration = 0.0f;
        bool accelerating = false;
        int stopIdx = 0;
        slotmath::ReelMarks marks;  // scatter, booster, bonus shown in the result positions
    };

    ENGINE_CREATE_FUNC(BaseStage)
    // A scene holding a new stage for the current g_nGameStage.
    static engine::Scene* scene();
    // The stage built last (nullptr once it is gone).
    static BaseStage* instance();

    ~BaseStage() override;

    // ---- symbol set ----
    const std::vector<SymbolInfo*>& getsymbolInfoArray() const { return m_symbolInfoArray; }
    // Index into the symbol list drawn by weight (arc4random of engine::random()).
    int generateRandomIdx();
    // List position of the first symbol of the given kind; 0 if none.
    int returnIdxBySymbolIdx(int kind) const;

    // ---- reels ----
    // The opening window: four symbols per reel under the reel rule, shown.
    void initItemsLoad();
    // Spin start without the stake: clears the round's reel flags, puts the result cells back
    // to z-order 1, starts the stage music, builds the strips, runs anticipation and starts the
    // reels. Ignored while a spin is running.
    void processSpin();
    // Strips, anticipation and reel start (the reel part of processSpin).
    void startReels();
    // Lengthens the strips after reel n (1-based) for anticipation; certain: the feature is won.
    void processBonusScatter(int n, bool certain);
    // Gives the pictures of positions 0-2 of every reel the z-order z.
    void changeSymbolsZOrder(int z);

    // The per-reel tick (reel 0-4) and its named entry points.
    void onItemsAni(int reel);
    void onItemsAni1(float dt);
    void onItemsAni2(float dt);
    void onItemsAni3(float dt);
    void onItemsAni4(float dt);
    void onItemsAni5(float dt);
    // Stop-phase start: re-lays the strip so its result lands with the stop profile.
    void resetStopPosition(int reel);
    void resetStopPosition1() { resetStopPosition(0); }
    void resetStopPosition2() { resetStopPosition(1); }
    void resetStopPosition3() { resetStopPosition(2); }
    void resetStopPosition4() { resetStopPosition(3); }
    void resetStopPosition5() { resetStopPosition(4); }
    // Rest positions of the four last holders; anticipation sound on reels 1-4.
    void resetPosition(int reel);
    void resetPosition1() { resetPosition(0); }
    void resetPosition2() { resetPosition(1); }
    void resetPosition3() { resetPosition(2); }
    void resetPosition4() { resetPosition(3); }
    void resetPosition5() { resetPosition(4); }
    // Drops the run-through part of the strip and moves the result to positions 0-3.
    void removeBeforeSprites(int reel);
    void removeBeforeSprites1() { removeBeforeSprites(0); }
    void removeBeforeSprites2() { removeBeforeSprites(1); }
    void removeBeforeSprites3() { removeBeforeSprites(2); }
    void removeBeforeSprites4() { removeBeforeSprites(3); }
    void removeBeforeSprites5() { removeBeforeSprites(4); }

    // End of spin: records the fifteen cells and logs them.
    virtual void processStopSpin();

    // Win label refresh (the reels reset the shown win when reel 1 starts stopping).
    void dispWinLabel();

    // ---- screen and spin button ----
    static constexpr float kHoldTickSeconds = 0.2f;  // spin-button hold tick
    static constexpr int kHoldTicksToSpin = 8;       // a press held 1.6 s spins
    // Mask (hidden), reel frame and background.
    void loadLayers();
    // The spin button: a plain sprite at the position table's "btSpin".
    void loadSpinButton();
    // True when no spin is running (the round's pop-ups and features join this test as they
    // are built).
    bool isContinueProcess() const { return !m_fSpinning; }
    // Spin request from the spin button and the hold tick: spins when the stage is idle.
    void onSpin(float dt);
    // Hold tick of the spin button, every 0.2 s while pressed.
    void keepPushingFrank(float dt);
    // Enables or disables the stage's controls. Only the spin button exists on this screen so
    // far: disabling shows its normal texture.
    void spinBtnEnable(bool enabled);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    engine::Sprite* getSpinButton() const { return m_spinButton; }
    int getHoldCounter() const { return m_nHoldCounter; }

    // Pushes every holder's state onto its picture; the draw hook runs it every frame.
    void updateReelPictures();
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;

    // ---- state, read by the round and by tests ----
    const Reel& getReel(int reel) const { return m_reels[static_cast<size_t>(reel)]; }
    // Symbol shown in cell c (0-14) now; nullptr for a cell outside or an empty position.
    SymbolInfo* returnCellSymbol(int cell) const;
    // Kinds of the fifteen cells recorded by the last processStopSpin (-1 before any).
    const std::array<int, kCellCount>& getResultKinds() const { return m_resultKinds; }
    bool isSpinning() const { return m_fSpinning; }
    bool isFastReels() const { return m_fFastReels; }
    void setFastReels(bool fast) { m_fFastReels = fast; }
    bool isFreeSpinsWon() const { return m_fFreeSpinsWon; }
    bool isBonusWon() const { return m_fBonusWon; }
    bool isScatterAnticipation() const { return m_fScatterAnticipation; }
    bool isBonusAnticipation() const { return m_fBonusAnticipation; }
    bool isAnticipationSoundPlaying() const { return m_fAnticipationSound; }
    int getBoosterCount() const { return m_nBoosterCount; }
    float getWinValue() const { return static_cast<float>(m_rWin); }

  protected:
    BaseStage() = default;
    bool init() override;
    void onExit() override;

    // Builds the twelve-symbol set from the definition table and the replacement store.
    void loadSymbolInfo();
    // Draws strips for every reel (positions 4 .. length - 1) under the reel rule.
    void buildStrips();
    // Counts scatter and bonus marks and lengthens strips when two are certain before reel 5.
    void processAnticipation();
    void startReel(int reel);
    // A holder for list entry symbolIdx at (reel, position), its picture added to the stage.
    SymbolSprite* placeHolder(int reel, int position, int symbolIdx, bool visible);
    void dropHolder(Reel& reel, int position);
    static float reelX(int reel) { return static_cast<float>(kReelX0 + kReelDx * reel); }
    static float positionY(int position) {
        return static_cast<float>(kReelY0 + kReelDy * position);
    }
    static std::string tickKey(int reel);
    void logStripLengths() const;

  private:
    std::vector<SymbolInfo*> m_symbolInfoArray;                 // retained, in table order
    slotmath::SymbolList m_symbolList = slotmath::kSymbolList;  // the same set, for the draw
    std::array<Reel, kReelCount> m_reels;
    std::array<int, slotmath::kStopSteps> m_stopProfile{};
    std::array<int, kCellCount> m_resultKinds{};

    bool m_fSpinning = false;
    bool m_fFastReels = false;
    bool m_fFreeSpinsWon = false;
    bool m_fBonusWon = false;
    bool m_fScatterAnticipation = false;
    bool m_fBonusAnticipation = false;
    bool m_fAnticipationSound = false;
    int m_nScatterAnticipationCount = 0;
    int m_nBonusAnticipationCount = 0;
    int m_nLandedScatter = 0;
    int m_nLandedBonus = 0;
    int m_nBoosterCount = 0;
    double m_rWin = 0.0;

    engine::Sprite* m_mask = nullptr;        // child of the stage
    engine::Sprite* m_spinButton = nullptr;  // child of the stage
    int m_nHoldCounter = 0;

    // The spin button's touch rectangle: centred on the sprite with its size truncated.
    bool isInsideSpinButton(const engine::Vec2& point) const;
};
