/*
 * Lays a strip of symbols on each reel and scrolls it down until a result chosen beforehand rests
 * in the window. startReels builds the strips, lengthens them for anticipation and schedules a
 * tick per reel; the tick runs onItemsAni, which speeds the reel up, follows the stop profile and
 * finally cuts the strip back to four positions. A started reel's stopIdx tells its stage: 0 while
 * it runs free, up to 11 in the profile, 12 for the tidy-up, 13 at rest. loadSymbolInfo must have
 * succeeded before a strip is laid, because the holders are made from its array.
 */
#include "stage/ReelSet.h"

#include <utility>

#include "data/GameGlobals.h"
#include "data/StageSetting.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "math/Anticipation.h"
#include "math/Draw.h"
#include "sound/SoundManager.h"

namespace {

// Each step adds 1000 * 0.04 = 40 to the speed, so the 24th step reaches 960 and is cut to 950.
// The distance per step thus grows from 1.6 to at most 38.
constexpr float kAcceleration = 1000.0f;
constexpr float kMaxSpeed = 950.0f;
constexpr int kStopTicks = 12;    // profile steps; the tick after them tidies up
constexpr int kStopSoundIdx = 6;  // profile step that plays the stop sound
constexpr float kHideBelowY = -100.0f;
constexpr float kStopPhaseY = 254.0f;  // the strip's first result position passes the top row
// Puts the result 84 above its rest when the stop phase begins: the strip's last position goes to
// 407, while its rest is 116 + 3 * 69 = 323.
constexpr float kStopLayoutTopY = 392.0f + 15.0f;
constexpr int kAnticipationEffect = 0;

}  // namespace

ReelSet::ReelSet(engine::Node& owner, Hooks hooks) : m_owner(owner), m_hooks(std::move(hooks)) {
    for (size_t i = 0; i < m_stopProfile.size(); ++i) {
        m_stopProfile[i] = slotmath::nStopArray[i];
    }
}

ReelSet::~ReelSet() {
    for (SymbolInfo* info : m_symbolInfoArray) {
        info->release();
    }
}

// A false return midway leaves the entries built so far in the array; they stay retained until the
// next load or the destructor releases them.
bool ReelSet::loadSymbolInfo() {
    for (SymbolInfo* info : m_symbolInfoArray) {
        info->release();
    }
    m_symbolInfoArray.clear();
    for (int r = 0; r < slotmath::kSymbolKindCount; ++r) {
        const slotmath::SymbolEntry& entry = m_symbolList[static_cast<size_t>(r)];
        const int replaceIdx = StageSetting::getReplaceIdx(r + 1);
        SymbolInfo* info = SymbolInfo::create();
        if (info == nullptr) {
            return false;
        }
        info->setAnimationNum(entry.animationNum);
        info->setSzName(entry.imageName);
        info->setMatch(entry.match);
        info->setType(entry.kind);
        if (slotmath::isNormalKind(entry.kind)) {
            info->setReplaceIdx(replaceIdx);
        }
        for (int i = 0; i < entry.scoreCount; ++i) {
            info->setScoreInfo(entry.score[static_cast<size_t>(i)]);
        }
        info->setArrayIdx(entry.arrayIdx);
        info->retain();
        m_symbolInfoArray.push_back(info);
    }
    return true;
}

int ReelSet::returnIdxBySymbolIdx(int kind) const {
    return slotmath::returnIdxBySymbolIdx(kind, m_symbolList);
}

void ReelSet::initItemsLoad() {
    // Clears the whole capacity, not just the current length, and blanks the marks before the draw
    // below, since the reel rule works on the marks of the reel being filled.
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        for (int q = 0; q < kMaxStripLength; ++q) {
            dropHolder(reel, q);
        }
        reel.length = kWindowLength;
        reel.marks = slotmath::ReelMarks{};
    }
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        for (int q = 0; q < kWindowLength; ++q) {
            const int idx = slotmath::drawResultSymbol([this] { return generateRandomIdx(); },
                                                       reel.marks, m_symbolList);
            placeHolder(r, q, idx, true);
        }
    }
}

// Position 3, just above the window, keeps its z-order.
void ReelSet::changeSymbolsZOrder(int z) {
    for (Reel& reel : m_reels) {
        for (int q = 0; q < kRowCount; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->getSprite()->setLocalZOrder(z);
            }
        }
    }
}

SymbolSprite* ReelSet::holderAtCell(int cell) const {
    if (cell < 0 || cell >= kCellCount) {
        return nullptr;
    }
    const Reel& reel = m_reels[static_cast<size_t>(cell % kReelCount)];
    // Rows count from the top but positions from the bottom: cell 7 is row 1 of reel 2, hence
    // position 2 - 1 = 1.
    return reel.positions[static_cast<size_t>(2 - cell / kReelCount)].get();
}

SymbolInfo* ReelSet::returnCellSymbol(int cell) const {
    const SymbolSprite* holder = holderAtCell(cell);
    return holder != nullptr ? holder->getSymbolInfo() : nullptr;
}

// While a reel turns, its positions 0-2 still hold the previous result, because
// removeBeforeSprites moves the new one there only at the stop. A window read in mid-spin is
// therefore the old one.
slotmath::Window ReelSet::currentWindow() const {
    slotmath::Window window{};
    for (int cell = 0; cell < kCellCount; ++cell) {
        const SymbolInfo* info = returnCellSymbol(cell);
        window[static_cast<size_t>(cell)] = static_cast<std::int8_t>(info ? info->getType() : -1);
    }
    return window;
}

void ReelSet::updateReelPictures() {
    for (Reel& reel : m_reels) {
        for (int q = 0; q < reel.length; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->pushStateToSprite();
            }
        }
    }
}

void ReelSet::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    for (Reel& reel : m_reels) {
        for (int q = 0; q < reel.length; ++q) {
            if (SymbolSprite* holder = reel.positions[static_cast<size_t>(q)].get()) {
                holder->draw(renderer, transform);
            }
        }
    }
}

int ReelSet::generateRandomIdx() {
    const uint32_t u = engine::random().arc4random() % slotmath::kDrawRange;
    return slotmath::generateRandomIdx(u, m_symbolList);
}

std::string ReelSet::tickKey(int reel) {
    return "onItemsAni" + std::to_string(reel + 1);
}

// symbolIdx indexes m_symbolInfoArray and is not a kind; it must be in range, as nothing checks it
// here. A holder already at the position is dropped first, so its picture does not stay behind on
// the owner. On failure the position stays empty, which is why the loops over a strip test for
// null.
SymbolSprite* ReelSet::placeHolder(int reel, int position, int symbolIdx, bool visible) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    dropHolder(r, position);
    SymbolSprite* holder = SymbolSprite::create(m_symbolInfoArray[static_cast<size_t>(symbolIdx)]);
    if (holder == nullptr) {
        engine::logWarning("BaseStage: no holder for symbol %i", symbolIdx);
        return nullptr;
    }
    holder->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_owner.addChild(holder->getSprite(), kSymbolZOrder);
    holder->setPosition(reelX(reel), positionY(position));
    holder->setVisible(visible);
    r.positions[static_cast<size_t>(position)] = holder;
    return holder;
}

void ReelSet::dropHolder(Reel& reel, int position) {
    engine::RefPtr<SymbolSprite>& slot = reel.positions[static_cast<size_t>(position)];
    if (slot != nullptr) {
        // The owner holds the picture as a child, so letting go of the holder alone would not take
        // it off the screen.
        slot->getSprite()->removeFromParent();
        slot = nullptr;
    }
}

ReelSet::Pace ReelSet::paceFor(bool fast, bool turbo) {
    Pace pace;
    pace.tickSeconds = fast ? kFastTickSeconds : kTickSeconds;
    if (turbo) {
        pace.stepsPerTick = kTurboStepsPerTick;
        // The interval is stretched by the steps it carries: 0.04 * 0.375 * 2 = 0.03 s for two
        // steps is 0.015 s a step, which is 0.375 of the normal 0.04 s.
        pace.tickSeconds *= kTurboTimeShare * static_cast<float>(kTurboStepsPerTick);
    }
    return pace;
}

bool ReelSet::isTurning() const {
    for (int r = 0; r < kReelCount; ++r) {
        if (m_owner.isScheduled(tickKey(r))) {
            return true;
        }
    }
    return false;
}

bool ReelSet::startReels(const slotmath::Window& window,
                         const std::array<slotmath::ReelMarks, kReelCount>& marks, bool fast,
                         bool turbo) {
    // All reels are checked before anything is touched, so a refused start leaves strips, marks
    // and paces as they were.
    for (int r = 0; r < kReelCount; ++r) {
        if (m_owner.isScheduled(tickKey(r))) {
            engine::logWarning("BaseStage::startReels: reel %i is still turning, start ignored",
                               r + 1);
            return false;
        }
    }
    // The strips must exist first: processAnticipation reads the marks stored by buildStrips and
    // lengthens what it laid.
    buildStrips(window, marks);
    processAnticipation();
    // Kept without turbo because quickStop derives its own pace from it.
    m_basePace = paceFor(fast, false);
    m_startedAt = engine::Director::getInstance()->getTotalTime();
    const Pace pace = paceFor(fast, turbo);
    for (int r = 0; r < kReelCount; ++r) {
        startReel(r, pace);
    }
    return true;
}

bool ReelSet::quickStop() {
    if (!isTurning()) {
        return false;
    }
    // Starting from the base pace gives 0.04 / 3 = 0.0133 s a step at the normal tick, whether or
    // not the spin runs in turbo.
    Pace quick = m_basePace;
    quick.stepsPerTick = kQuickStopStepsPerTick;
    int order = 0;
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        if (reel.stopIdx > kStopTicks) {
            continue;  // at rest
        }
        // A countdown already set is left alone, so a second call cannot delay a reel. Only reels
        // still running free take a place in the order: with reel 0 already in its stop phase,
        // reels 1-4 wait 0, 2, 4 and 6 steps.
        if (reel.accelerating && reel.quickStopIn < 0) {
            reel.quickStopIn = kQuickStopStaggerSteps * order;
        }
        if (reel.accelerating) {
            ++order;
        }
        setPace(r, quick);
    }
    return true;
}

// startReels does not call this, and processAnticipation only sets the flags, so the owner has to
// call it between spins; otherwise the landed counts carry on from the spin before.
void ReelSet::resetAnticipation() {
    m_nLandedScatter = 0;
    m_nLandedBonus = 0;
    m_fScatterAnticipation = false;
    m_fBonusAnticipation = false;
    m_fAnticipationSound = false;
}

void ReelSet::buildStrips(const slotmath::Window& window,
                          const std::array<slotmath::ReelMarks, kReelCount>& marks) {
    const std::array<int, kReelCount> lengths =
        slotmath::baseStripLengths(engine::random().lrand48());
    for (int r = 0; r < kReelCount; ++r) {
        Reel& reel = m_reels[static_cast<size_t>(r)];
        reel.marks = marks[static_cast<size_t>(r)];
        const int length = lengths[static_cast<size_t>(r)];
        // Positions 0-3 are left out because they hold the symbols now in view, which scroll away
        // as the reel starts. The new holders are laid hidden above them, and onItemsAni shows
        // each as it comes near the window.
        for (int q = kWindowLength; q < length; ++q) {
            int idx;
            if (q >= length - 4 && q <= length - 2) {
                // Position length - 4 comes to rest in the bottom row, length - 2 in the top.
                const int row = 2 - (q - (length - 4));
                // The window holds kinds, so each is turned into a list index. For a strip of 30,
                // position 26 takes row 2, 27 row 1 and 28 row 0; position 29 is drawn at random
                // like the run-through.
                idx = returnIdxBySymbolIdx(window[static_cast<size_t>(row * kReelCount + r)]);
            } else {
                idx = generateRandomIdx();  // run-through symbols: the engine's source
            }
            placeHolder(r, q, idx, false);
        }
        reel.length = length;
    }
}

void ReelSet::processAnticipation() {
    std::array<bool, kReelCount> scatters{};
    std::array<bool, kReelCount> bonuses{};
    for (int r = 0; r < kReelCount; ++r) {
        scatters[static_cast<size_t>(r)] = m_reels[static_cast<size_t>(r)].marks.scatter;
        bonuses[static_cast<size_t>(r)] = m_reels[static_cast<size_t>(r)].marks.bonus;
    }
    const slotmath::Anticipation scatter = slotmath::computeAnticipation(scatters);
    if (scatter.active) {
        m_fScatterAnticipation = true;
        m_nScatterAnticipationCount = scatter.count;
        processBonusScatter(scatter.reelOfSecond, scatter.certain);
    }
    // When scatter and bonus are both active, this second lengthening starts from the strips the
    // first one left, so the two add up.
    const slotmath::Anticipation bonus = slotmath::computeAnticipation(bonuses);
    if (bonus.active) {
        m_fBonusAnticipation = true;
        m_nBonusAnticipationCount = bonus.count;
        processBonusScatter(bonus.reelOfSecond, bonus.certain);
    }
}

void ReelSet::processBonusScatter(int n, bool certain) {
    const std::array<int, kReelCount> added = slotmath::lengtheningFor(n, certain);
    for (int r = 0; r < kReelCount; ++r) {
        const int add = added[static_cast<size_t>(r)];
        Reel& reel = m_reels[static_cast<size_t>(r)];
        const int oldLength = reel.length;
        // Below eight positions the four in view and the four of the result would overlap, leaving
        // no room for a run-through between them.
        if (add <= 0 || oldLength < 2 * kWindowLength) {
            continue;
        }
        int newLength = oldLength + add;
        if (newLength >= kMaxStripLength) {
            engine::logWarning("BaseStage: strip %i of %i positions kept below %i", r + 1,
                               newLength, kMaxStripLength);
            newLength = kMaxStripLength - 1;
        }
        std::array<engine::RefPtr<SymbolSprite>, kWindowLength> result;
        // The result is taken out before the refill, which may run over its old positions and
        // would drop it through placeHolder. Going from 30 to 40, holders 26-29 are set aside,
        // 4-35 are filled anew and the result returns at 36-39.
        for (int k = 0; k < kWindowLength; ++k) {
            result[static_cast<size_t>(k)] =
                std::move(reel.positions[static_cast<size_t>(oldLength - kWindowLength + k)]);
        }
        for (int q = kWindowLength; q < oldLength - kWindowLength; ++q) {
            dropHolder(reel, q);
        }
        for (int q = kWindowLength; q < newLength - kWindowLength; ++q) {
            placeHolder(r, q, generateRandomIdx(), false);
        }
        for (int k = 0; k < kWindowLength; ++k) {
            const int q = newLength - kWindowLength + k;
            engine::RefPtr<SymbolSprite>& slot = reel.positions[static_cast<size_t>(q)];
            slot = std::move(result[static_cast<size_t>(k)]);
            if (slot != nullptr) {
                slot->setPosition(reelX(r), positionY(q));
            }
        }
        reel.length = newLength;
    }
    logStripLengths();
}

void ReelSet::logStripLengths() const {
    for (int r = 0; r < kReelCount; ++r) {
        engine::logDebug("Culumn Num%i      ==%i", r + 1, m_reels[static_cast<size_t>(r)].length);
    }
}

// Clears what the last stop left behind; without the reset of stopIdx from 13, onItemsAni would
// take the reel for one at rest and never move it.
void ReelSet::startReel(int reel, Pace pace) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    r.speed = 0.0f;
    r.acceleration = kAcceleration;
    r.accelerating = true;
    r.stopIdx = 0;
    r.quickStopIn = -1;
    r.stepsPerTick = pace.stepsPerTick;
    m_owner.schedule([this, reel](float /*dt*/) { tick(reel); }, tickKey(reel), pace.tickSeconds);
}

void ReelSet::setPace(int reel, Pace pace) {
    m_reels[static_cast<size_t>(reel)].stepsPerTick = pace.stepsPerTick;
    // Scheduling a tick again keeps its callback and phase and changes its interval.
    m_owner.schedule([this, reel](float /*dt*/) { tick(reel); }, tickKey(reel), pace.tickSeconds);
}

void ReelSet::tick(int reel) {
    const int steps = m_reels[static_cast<size_t>(reel)].stepsPerTick;
    for (int k = 0; k < steps; ++k) {
        // The last reel's final step calls allStopped. Should that hook start a new spin,
        // returning here keeps the remaining steps of this tick from moving it.
        if (!onItemsAni(reel)) {
            return;
        }
    }
}

bool ReelSet::onItemsAni(int reel) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    const bool lastReel = reel == kReelCount - 1;
    // Uses the fixed kTickSeconds whatever the real interval, so that every pace runs through the
    // same sequence of positions.
    r.speed += r.acceleration * kTickSeconds;
    if (r.speed >= kMaxSpeed) {
        r.speed = kMaxSpeed;
    }
    if (r.stopIdx == kStopTicks) {
        // stopIdx and the schedule are settled before the hook runs, so allStopped finds this reel
        // at rest. The end of the spin hangs on reel 4 by index, not on a count of stopped reels,
        // so the strips must bring it to rest last.
        ++r.stopIdx;
        m_owner.unschedule(tickKey(reel));
        if (lastReel && m_fAnticipationSound) {
            SoundManager::sharedSoundManager()->playStopEffect(kAnticipationEffect);
        }
        resetPosition(reel);
        removeBeforeSprites(reel);
        if (lastReel) {
            m_lastSpinSeconds = engine::Director::getInstance()->getTotalTime() - m_startedAt;
        }
        if (lastReel && m_hooks.allStopped) {
            m_hooks.allStopped();
        }
        return false;
    }
    if (r.stopIdx > kStopTicks) {
        return false;
    }
    // With a wait of 8, eight steps count down, the ninth begins the profile, the twentieth plays
    // its last entry and the 21st tidies up. A reel that reaches its stop phase by itself
    // meanwhile ignores the rest of the count.
    if (r.accelerating && r.quickStopIn == 0) {
        r.quickStopIn = -1;
        beginStopPhase(reel);  // this very step is the stop profile's first
    } else if (r.accelerating && r.quickStopIn > 0) {
        --r.quickStopIn;
    }
    float step;
    if (r.accelerating) {
        step = r.speed * kTickSeconds;
    } else {
        step = static_cast<float>(m_stopProfile[static_cast<size_t>(r.stopIdx)]) * g_rY;
        if (r.stopIdx == kStopSoundIdx) {
            SoundManager::sharedSoundManager()->playEffect("wheel_stop.mp3");
        }
        ++r.stopIdx;
    }
    // With g_rY at 1 a holder shows from -100 up to 420. Position 5 starts at 461 and stays hidden
    // until it has sunk past 420.
    const double showBelowY = 320.0 * static_cast<double>(g_rY) + 100.0;
    bool stopPhaseBegan = false;
    for (int p = 0; p < r.length; ++p) {
        SymbolSprite* holder = r.positions[static_cast<size_t>(p)].get();
        if (holder == nullptr) {
            continue;
        }
        const float y = holder->getPt().y - step;
        holder->setPosition(holder->getPt().x, y);
        if (y < kHideBelowY) {
            holder->setVisible(false);
        } else if (static_cast<double>(y) < showBelowY) {
            holder->setVisible(true);
        }
        // Only noted here: beginStopPhase re-lays the whole strip, and calling it inside the loop
        // would shift the holders after this one by a further step.
        if (p == r.length - kWindowLength && y < kStopPhaseY && r.accelerating) {
            stopPhaseBegan = true;
        }
    }
    if (stopPhaseBegan) {
        beginStopPhase(reel);
    }
    return true;
}

// Both callers require accelerating, which is cleared at once, so a reel enters this phase, and
// reel 0 calls its hook, once per spin.
void ReelSet::beginStopPhase(int reel) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    r.accelerating = false;
    if (reel == 0 && m_hooks.firstReelStopping) {
        m_hooks.firstReelStopping();
    }
    resetStopPosition(reel);
}

// Lays the strip from its top end down, so the result lands alike whatever the length or the place
// where the reel was caught: position length - 4 goes to 407 - 3 * 69 = 200 and has 84 left to
// fall.
void ReelSet::resetStopPosition(int reel) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    for (int k = 0; k < r.length; ++k) {
        if (SymbolSprite* holder = r.positions[static_cast<size_t>(r.length - 1 - k)].get()) {
            holder->setPosition(reelX(reel), kStopLayoutTopY - static_cast<float>(kReelDy * k));
        }
    }
}

void ReelSet::resetPosition(int reel) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    // Sets the exact rest positions, so any difference left by the scaled profile steps does not
    // remain on screen.
    for (int k = 0; k < kWindowLength && r.length - kWindowLength + k >= 0; ++k) {
        if (SymbolSprite* holder =
                r.positions[static_cast<size_t>(r.length - kWindowLength + k)].get()) {
            holder->setPosition(reelX(reel), positionY(k));
        }
    }
    // No reel follows the last one, so it starts no sound; onItemsAni has already stopped a sound
    // begun earlier.
    if (reel == kReelCount - 1) {
        return;
    }
    SoundManager* sound = SoundManager::sharedSoundManager();
    if (m_fScatterAnticipation && r.marks.scatter) {
        ++m_nLandedScatter;
    }
    if (m_fScatterAnticipation && m_nLandedScatter >= 2 && !m_fAnticipationSound) {
        sound->playEffectRepeat(kAnticipationEffect, false);
        m_fAnticipationSound = true;
    }
    if (m_fBonusAnticipation && r.marks.bonus) {
        ++m_nLandedBonus;
    }
    if (m_fBonusAnticipation && m_nLandedBonus >= 2 && !m_fAnticipationSound) {
        sound->playEffectRepeat(kAnticipationEffect, false);
        m_fAnticipationSound = true;
    }
    // A reel adds at most one mark of each sort, so a third can land on reel 2 at the earliest.
    // The flag stays set after the sound stops, which keeps it from starting again in this spin.
    if ((reel == 2 || reel == 3) && m_fAnticipationSound &&
        (m_nLandedScatter > 2 || m_nLandedBonus > 2)) {
        sound->playStopEffect(kAnticipationEffect);
    }
}

void ReelSet::removeBeforeSprites(int reel) {
    Reel& r = m_reels[static_cast<size_t>(reel)];
    const int length = r.length;
    // For a length of 30 this drops 0-25, the old window among them, and then moves 26-29 to 0-3.
    for (int q = 0; q <= length - 5; ++q) {
        dropHolder(r, q);
    }
    if (length > kWindowLength) {
        for (int k = 0; k < kWindowLength; ++k) {
            r.positions[static_cast<size_t>(k)] =
                std::move(r.positions[static_cast<size_t>(length - kWindowLength + k)]);
        }
        r.length = kWindowLength;
    }
}
