// The bonus wheel's motion: the deceleration bands, the snap onto a sector edge, whole-degree
// steps, and where a wheel started on each sector comes to rest and what it pays.

#include <gtest/gtest.h>

#include <cmath>

#include "math/WheelMotion.h"

namespace {

using namespace slotmath;

constexpr float kFrame = 1.0f / 60.0f;

// Turns at full speed for `spinFrames` frames, then decelerates until the wheel rests; returns
// the frames the deceleration took (the resting frame included).
int spinAndStop(WheelMotion& motion, int spinFrames, float* angleAtStop = nullptr) {
    for (int i = 0; i < spinFrames; ++i) {
        EXPECT_FALSE(turnWheel(motion, false, kFrame).stopped);
    }
    if (angleAtStop != nullptr) {
        *angleAtStop = motion.alpha;
    }
    for (int frames = 1; frames < 100000; ++frames) {
        if (turnWheel(motion, true, kFrame).stopped) {
            return frames;
        }
    }
    ADD_FAILURE() << "the wheel never stopped";
    return -1;
}

TEST(WheelMotion, DecelerationStepFollowsTheBandOfTheSpeedBeforeIt) {
    struct Case {
        float speed;
        float stepPerSecond;  // the step over a one-second frame
    };
    const Case cases[] = {{0.5f, 14.0f},  {4.99f, 14.0f}, {5.0f, 17.0f},    {9.99f, 17.0f},
                          {10.0f, 20.0f}, {99.9f, 20.0f}, {100.0f, 200.0f}, {1000.0f, 200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_FLOAT_EQ(wheelDecelerationStep(c.speed, kWheelDeceleration, 1.0f), c.stepPerSecond);
        EXPECT_FLOAT_EQ(wheelDecelerationStep(c.speed, kWheelDeceleration, kFrame),
                        c.stepPerSecond / 60.0f);
    }
}

TEST(WheelMotion, SnapGoesBackBelowNineDegreesAndForwardFromNine) {
    struct Case {
        float alpha;
        float correction;
    };
    const Case cases[] = {{0.0f, 0.0f},  {8.0f, -8.0f}, {8.5f, -8.5f},    {9.0f, 9.0f},
                          {17.0f, 1.0f}, {18.0f, 0.0f}, {2707.0f, -7.0f}, {2709.0f, 9.0f},
                          {-5.0f, 0.0f}};  // a negative remainder is left alone
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        EXPECT_FLOAT_EQ(wheelSnapCorrection(c.alpha), c.correction);
    }
}

TEST(WheelMotion, EveryFrameRoundsTheAngleToAWholeDegree) {
    WheelMotion fast;
    for (int i = 0; i < 3; ++i) {
        turnWheel(fast, false, kFrame);  // 16.67 degrees a frame, rounded up each time
    }
    EXPECT_EQ(fast.alpha, 51.0f);
    WheelMotion slow;
    slow.speed = 29.0f;  // under half a degree a frame: the disc stands still
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(turnWheel(slow, true, kFrame).stopped);
    }
    EXPECT_EQ(slow.alpha, 0.0f);
    EXPECT_LT(slow.speed, 29.0f);
}

// Start sector and the frames turned before Stop -> where the disc rests and what it pays.
TEST(WheelMotion, RestingBandAndPrizeByStartAngleAndStopMoment) {
    struct Case {
        int startSector;
        int spinFrames;
        float snap;          // the correction the resting frame applies
        float restingAngle;  // folded
        int band;
        int prize;
    };
    const Case cases[] = {
        {0, 0, 3.0f, 180.0f, 9, 200},   {0, 1, 4.0f, 198.0f, 10, 400},
        {1, 1, 4.0f, 216.0f, 11, 20},   {5, 7, -8.0f, 18.0f, 0, 20},
        {19, 60, 9.0f, 108.0f, 5, 20},  {10, 333, -6.0f, 252.0f, 13, 400},
        {7, 1000, -5.0f, 18.0f, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "sector " << c.startSector << ", " << c.spinFrames << " frames");
        WheelMotion motion;
        motion.alpha = wheelStartAngle(c.startSector);
        float atStop = 0.0f;
        const int frames = spinAndStop(motion, c.spinFrames, &atStop);
        // 1000 -> 0 degrees per second through the four bands takes 9.5 s at 60 frames a second.
        EXPECT_EQ(frames, 570);
        EXPECT_FLOAT_EQ(motion.alpha - atStop - c.snap, 2697.0f);  // about seven and a half turns
        EXPECT_EQ(motion.speed, kWheelStartSpeed);
        const float rest = foldWheelAngle(motion.alpha);
        EXPECT_EQ(rest, c.restingAngle);
        EXPECT_EQ(std::fmod(rest, kWheelSectorDegrees), 0.0f);
        EXPECT_EQ(wheelBandForAngle(motion.alpha), c.band);
        EXPECT_EQ(wheelPrizeForAngle(motion.alpha), c.prize);
        const int restSector = static_cast<int>(rest / kWheelSectorDegrees);
        EXPECT_EQ(c.band, (restSector + 19) % kWheelSectors);
        EXPECT_EQ(wheelPrizeAtSector(restSector), c.prize);
    }
}

// The simulator draws the resting sector uniformly: that holds because, for a given moment of
// Stop, every start sector travels the same whole number of sectors.
TEST(WheelMotion, TravelFromAnyStartSectorIsTheSameForTheSameStopMoment) {
    for (int spinFrames : {0, 13, 200, 1999}) {
        SCOPED_TRACE(spinFrames);
        int firstTravel = -1;
        for (int sector = 0; sector < kWheelSectors; ++sector) {
            WheelMotion motion;
            motion.alpha = wheelStartAngle(sector);
            spinAndStop(motion, spinFrames);
            const float travel = motion.alpha - wheelStartAngle(sector);
            EXPECT_EQ(std::fmod(travel, kWheelSectorDegrees), 0.0f);
            const int sectors = static_cast<int>(travel / kWheelSectorDegrees);
            if (firstTravel < 0) {
                firstTravel = sectors;
            }
            EXPECT_EQ(sectors, firstTravel) << "start sector " << sector;
        }
    }
}

TEST(WheelMotion, TheDiscStandsStillForOneToTwoSecondsBeforeItRests) {
    WheelMotion motion;
    int lastMove = 0;
    int frame = 0;
    for (bool stopped = false; !stopped;) {
        const float before = motion.alpha;
        stopped = turnWheel(motion, true, kFrame).stopped;
        ++frame;
        if (!stopped && motion.alpha != before) {
            lastMove = frame;
        }
    }
    EXPECT_GE(frame - lastMove, 60);
    EXPECT_LE(frame - lastMove, 120);
}

TEST(WheelMotion, AFrameThatTakesTheSpeedToZeroEndsTheSpinWithoutMovingOn) {
    struct Case {
        float alpha;
        float restingAngle;
        int prize;
    };
    const Case cases[] = {{27.0f, 36.0f, 800}, {26.0f, 18.0f, 20}, {720.0f, 720.0f, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        WheelMotion motion;
        motion.alpha = c.alpha;
        const WheelFrame frame = turnWheel(motion, true, 6.0f);  // 1000 - 1200 < 0
        EXPECT_TRUE(frame.stopped);
        EXPECT_EQ(motion.alpha, c.restingAngle);
        EXPECT_EQ(motion.speed, kWheelStartSpeed);
        EXPECT_EQ(wheelPrizeForAngle(motion.alpha), c.prize);
    }
}

}  // namespace
