#pragma once
// BonusWheel: the bonus wheel's disc ("wheel_01") and its motion, one frame at a time. The
// motion, the snap and the prize lookup are slotmath's (WheelMotion.h); this node shows them:
// it turns the picture, plays the stop sound when the wheel comes to rest and eases the disc
// onto the sector edge with a short rotate-by (|c| / 18 / 5 seconds, at most 0.1 s).
//
// The disc starts on one of its twenty sector edges, drawn with the process-wide lrand48.
// `result` is 0 while the wheel turns and the prize (never 0) once it rests.

#include "engine/scene/Node.h"
#include "math/WheelMotion.h"

namespace engine {
class Sprite;
}

class BonusWheel : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(BonusWheel)
    // create() followed by initWithRoundNum(roundNum); nullptr if that fails.
    static BonusWheel* create(int roundNum);

    // Builds the disc on a random sector edge; speed 1000, deceleration 200, result 0.
    bool initWithRoundNum(int roundNum);

    // One frame of dt seconds, turning at constant speed or decelerating. Returns the prize on
    // the frame on which the wheel comes to rest, else 0.
    int rotateWithDeceleration(bool decelerate, float dt);
    // Folds the angle into (-360, 360) (stored back) and returns the prize under the pointer.
    int foldAngleAndReadPrize();
    // The prize lookup proper for the current angle.
    int prizeUnderPointer() const;

    virtual float getAngle() const { return m_motion.alpha; }
    virtual int getResult() const { return m_result; }

    engine::Sprite* getWheelSprite() const { return m_wheelSprite; }

  protected:
    BonusWheel() = default;

  private:
    engine::Sprite* m_wheelSprite = nullptr;  // child of the node
    slotmath::WheelMotion m_motion;
    int m_roundNum = 0;
    int m_result = 0;
};
