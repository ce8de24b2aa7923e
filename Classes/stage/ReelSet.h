#pragma once
// ReelSet: the five reels of a stage and the symbols they show. It owns the symbol set, the
// strips of symbol holders (position 0 the lowest), the draw under the reel rule, anticipation
// lengthening and its sound, the per-reel ticks with the stop profile and the tidy-up after a
// stop. Its pictures are children of the owner node, and its ticks are scheduled on the owner
// under "onItemsAni1" ... "onItemsAni5".
//
// Reels are numbered 0-4 from the left; reel positions from the bottom, 0-2 being the window's
// bottom, middle and top rows at rest and 3 the position just above it. Cells are
// row * 5 + reel with row 0 the top row, so cell c shows position 2 - c / 5 of reel c % 5.
//
// The reel set decides nothing of the round: start() reports what the strips certainly bring
// (free spins, the bonus wheel, boosters) and the owner's hooks hear when the first reel
// begins to stop and when the last one has stopped.
//
// Pace: a reel's motion is a sequence of steps, one per tick at the normal pace (0.04 s, or
// 1/32 s in free spins). A faster pace runs several steps per tick, so it plays the very same
// motion, the same stop profile, stop sounds and result, in less time (see Pace).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "math/GameTables.h"
#include "math/ReelRule.h"
#include "math/Symbols.h"
#include "stage/SymbolInfo.h"
#include "stage/SymbolSprite.h"

namespace engine {
struct AffineTransform;
class Node;
class Renderer;
}  // namespace engine

class ReelSet {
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
        int stepsPerTick = 1;
        int quickStopIn = -1;       // steps until a quick stop begins the stop phase; -1: none
        slotmath::ReelMarks marks;  // scatter, booster, bonus shown in the result positions
    };

    struct Hooks {
        std::function<void()> firstReelStopping;  // reel 0 enters its stop phase
        std::function<void()> allStopped;         // the fifth reel has stopped
    };

    // How fast the reels turn: a tick every tickSeconds of game time, each running
    // stepsPerTick steps of the motion.
    struct Pace {
        float tickSeconds = kTickSeconds;
        int stepsPerTick = 1;
    };
    // Turbo plays a spin, anticipation included, in this share of its normal time.
    static constexpr float kTurboTimeShare = 0.375f;
    static constexpr int kTurboStepsPerTick = 2;
    // A quick stop runs this many steps per normal tick, the reels entering their stop phase
    // this many steps apart: the fifth reel rests within 21 steps, 0.28 s at the normal pace.
    static constexpr int kQuickStopStepsPerTick = 3;
    static constexpr int kQuickStopStaggerSteps = 2;
    // The pace of a spin. fast: the free spins' tick; turbo: kTurboTimeShare of the time.
    static Pace paceFor(bool fast, bool turbo);

    ReelSet(engine::Node& owner, Hooks hooks);
    ~ReelSet();
    ReelSet(const ReelSet&) = delete;
    ReelSet& operator=(const ReelSet&) = delete;

    // ---- symbol set ----
    // Builds the twelve-symbol set from the definition table and the replacement store; false
    // when it could not be built.
    bool loadSymbolInfo();
    const std::vector<SymbolInfo*>& getSymbolInfoArray() const { return m_symbolInfoArray; }
    // Index into the symbol list drawn by weight (arc4random of engine::random()).
    int generateRandomIdx();
    // List position of the first symbol of the given kind; 0 if none.
    int returnIdxBySymbolIdx(int kind) const;

    // ---- reels ----
    // The opening window: four symbols per reel under the reel rule, shown.
    void initItemsLoad();
    // A spin's strips, laid so they come to rest on `window` (whose reels carry `marks`),
    // anticipation and reel start; nothing (false, with a log line) while a reel still
    // turns. fast: the free spins' tick; turbo: the turbo pace (paceFor).
    bool startReels(const slotmath::Window& window,
                    const std::array<slotmath::ReelMarks, kReelCount>& marks, bool fast,
                    bool turbo = false);
    // Quick stop: every reel still turning heads at once for the result its strip already
    // holds, left to right, kQuickStopStaggerSteps steps apart, at the quick-stop pace. The
    // stop profile, the stop sounds, the result and the end of the spin are those of the spin
    // left to run; anticipation is cut short (its sound stops with the fifth reel, as always).
    // A reel already in its stop phase finishes it at the quick-stop pace. False (and nothing
    // changes) when no reel turns; a second call changes nothing more.
    bool quickStop();
    // Whether a reel turns (its tick is scheduled).
    bool isTurning() const;
    // Game time (the Director's clock) from the start of the last spin to its fifth reel at
    // rest; 0 before any spin has ended.
    double lastSpinSeconds() const { return m_lastSpinSeconds; }
    // Lengthens the strips after reel n (1-based) for anticipation; certain: the feature is won.
    void processBonusScatter(int n, bool certain);
    // Forgets the anticipation of the last spin (marks landed, sound playing).
    void resetAnticipation();
    // Gives the pictures of positions 0-2 of every reel the z-order z.
    void changeSymbolsZOrder(int z);

    // One step of a reel's motion (reel 0-4); false once the reel has stopped.
    bool onItemsAni(int reel);
    // Stop-phase start: re-lays the strip so its result lands with the stop profile.
    void resetStopPosition(int reel);
    // Rest positions of the four last holders; anticipation sound on reels 1-4.
    void resetPosition(int reel);
    // Drops the run-through part of the strip and moves the result to positions 0-3.
    void removeBeforeSprites(int reel);

    // ---- what the reels show ----
    const Reel& getReel(int reel) const { return m_reels[static_cast<size_t>(reel)]; }
    // The symbol holder shown in cell c (0-14); nullptr for a cell outside or an empty one.
    SymbolSprite* holderAtCell(int cell) const;
    // Symbol shown in cell c (0-14) now; nullptr for a cell outside or an empty position.
    SymbolInfo* returnCellSymbol(int cell) const;
    // The fifteen kinds now shown (-1 for an empty cell).
    slotmath::Window currentWindow() const;

    // Pushes every holder's state onto its picture, and draws the holders' own parts.
    void updateReelPictures();
    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform);

  private:
    // Builds strips for every reel (positions 4 .. length - 1): the window in the result
    // positions, run-through symbols drawn from the engine's source around it.
    void buildStrips(const slotmath::Window& window,
                     const std::array<slotmath::ReelMarks, kReelCount>& marks);
    // Counts scatter and bonus marks and lengthens strips when two are certain before reel 5.
    void processAnticipation();
    void startReel(int reel, Pace pace);
    // A scheduled tick of a reel: stepsPerTick steps.
    void tick(int reel);
    void setPace(int reel, Pace pace);
    // Enters the stop phase: the strip re-laid so its result lands with the stop profile.
    void beginStopPhase(int reel);
    // A holder for list entry symbolIdx at (reel, position), its picture added to the owner.
    SymbolSprite* placeHolder(int reel, int position, int symbolIdx, bool visible);
    void dropHolder(Reel& reel, int position);
    static float reelX(int reel) { return static_cast<float>(kReelX0 + kReelDx * reel); }
    static float positionY(int position) {
        return static_cast<float>(kReelY0 + kReelDy * position);
    }
    static std::string tickKey(int reel);
    void logStripLengths() const;

    engine::Node& m_owner;
    Hooks m_hooks;
    std::vector<SymbolInfo*> m_symbolInfoArray;                 // retained, in table order
    slotmath::SymbolList m_symbolList = slotmath::kSymbolList;  // the same set, for the draw
    std::array<Reel, kReelCount> m_reels;
    std::array<int, slotmath::kStopSteps> m_stopProfile{};

    bool m_fScatterAnticipation = false;
    bool m_fBonusAnticipation = false;
    bool m_fAnticipationSound = false;
    int m_nScatterAnticipationCount = 0;
    int m_nBonusAnticipationCount = 0;
    int m_nLandedScatter = 0;
    int m_nLandedBonus = 0;

    Pace m_basePace;           // the pace of the spin in progress without turbo
    double m_startedAt = 0.0;  // the Director's total time when the spin started
    double m_lastSpinSeconds = 0.0;
};
