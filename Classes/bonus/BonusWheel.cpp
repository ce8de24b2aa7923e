/*
 * Turns the disc picture to follow a motion model and reports the prize when the model comes to
 * rest. initWithRoundNum picks the start angle, the owner then calls rotateWithDeceleration once
 * per frame, and the stopping frame ends in foldAngleAndReadPrize. m_motion holds the true angle;
 * the sprite only displays it.
 */
#include "bonus/BonusWheel.h"

#include <cmath>

#include "engine/action/TransformActions.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/Tools.h"

namespace {
// Five sectors of 18 degrees make 90 degrees per second, so a correction of 9 degrees takes 0.1 s.
constexpr float kSnapDegreesPerSecond = slotmath::kWheelSectorDegrees * 5.0f;
}  // namespace

BonusWheel* BonusWheel::create(int roundNum) {
    BonusWheel* wheel = create();
    if (wheel == nullptr || !wheel->initWithRoundNum(roundNum)) {
        return nullptr;  // an autoreleased wheel goes with the pool
    }
    return wheel;
}

bool BonusWheel::initWithRoundNum(int roundNum) {
    m_roundNum = roundNum;
    m_wheelSprite = engine::Sprite::create(Tools::imageNameForName("wheel_01"));
    if (engine::Texture2D* texture = m_wheelSprite->getTexture()) {
        texture->setAntiAliasTexParameters();
    }
    addChild(m_wheelSprite);
    m_motion = slotmath::WheelMotion{};
    m_result = 0;
    const long sector = engine::random().lrand48() % slotmath::kWheelSectors;
    m_motion.alpha = slotmath::wheelStartAngle(static_cast<int>(sector));
    m_wheelSprite->setRotation(m_motion.alpha);
    return true;
}

int BonusWheel::rotateWithDeceleration(bool decelerate, float dt) {
    const slotmath::WheelFrame frame = slotmath::turnWheel(m_motion, decelerate, dt);
    // While the wheel turns, the result is set to 0 on each frame; BonusWheelLayer reads 0 as "not
    // at rest yet".
    if (!frame.stopped) {
        m_wheelSprite->setRotation(m_motion.alpha);
        m_result = 0;
        return 0;
    }
    SoundManager::sharedSoundManager()->playEffect("bonuswheelstop.mp3");
    // fabs keeps the duration from going negative when the correction turns the disc backwards;
    // the correction itself keeps its sign.
    m_wheelSprite->runAction(engine::RotateBy::create(
        std::fabs(frame.correction) / kSnapDegreesPerSecond, frame.correction));
    // The prize is read from m_motion.alpha and not from the sprite's rotation, so the easing
    // still running on the picture cannot change it.
    m_result = foldAngleAndReadPrize();
    return m_result;
}

int BonusWheel::foldAngleAndReadPrize() {
    m_motion.alpha = slotmath::foldWheelAngle(m_motion.alpha);
    return prizeUnderPointer();
}

int BonusWheel::prizeUnderPointer() const {
    return slotmath::wheelPrizeForAngle(m_motion.alpha);
}
