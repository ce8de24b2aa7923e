// The result pop-ups: where a player's touch closes each one (buttons, anywhere else, never),
// that a choice reaches the stage once per showing, the numbers they show and where, and the
// way pop-ups arrive.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Classes/ui/PopupTestSupport.h"
#include "bonus/BonusWinLayer.h"
#include "bonus/BoosterWonLayer.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/LevelComplete.h"
#include "bonus/RemainFreeSpinLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using popuptest::PopupTest;

// Labels among a pop-up's children, in the order they were added.
std::vector<engine::Label*> labelsOf(const engine::Node* popup) {
    // Only direct children are searched. Callers pick labels by index, so the order in which a
    // pop-up adds them matters to the tests below.
    std::vector<engine::Label*> labels;
    for (engine::Node* child : popup->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child)) {
            labels.push_back(label);
        }
    }
    return labels;
}

// One row of the touch table: which pop-up to make, where to touch it, and how often each side
// must answer.
struct TapCase {
    const char* name;
    // A factory instead of a pointer, so that each pop-up is made just before its own tap and not
    // while the table is built.
    std::function<PopupLayer*()> make;
    engine::Vec2 at;
    int closes;    // close handler runs
    int settings;  // settings handler runs (boosters pop-up)
    int below;     // touches that reach the screen below
};

class ResultPopupsTest : public PopupTest {
  protected:
    // Shows the pop-up at full size over the host and counts its answers to one tap.
    void tapAndCount(PopupLayer* popup, const engine::Vec2& at, int& closes, int& settings) {
        // The handlers refer to the caller's counters, so those must stay alive as long as the
        // pop-up can still answer a touch.
        popup->setCloseHandler([&closes] { ++closes; });
        // Of the pop-ups tested here only this one is given a settings handler; for the others the
        // settings count stays 0.
        if (auto* boosters = dynamic_cast<BoosterWonLayer*>(popup)) {
            boosters->setSettingHandler([&settings] { ++settings; });
        }
        // Added directly and not through showOn(), which starts at scale 0.7 and would move the
        // touch areas while the pop-up grows.
        host->addChild(popup, 15);
        // Runs one frame without letting any time pass before the tap.
        director()->stepFrame(0.0f);
        tap(at.x, at.y);
    }
};

TEST_F(ResultPopupsTest, EachPopupClosesWhereItsPlayerTouches) {
    // The point (284, 80) is used twice on purpose: on the free spins pop-up it is a button that
    // does nothing, on the boosters pop-up it opens the settings. The last row alone expects the
    // touch to reach the host.
    const TapCase cases[] = {
        {"free spins: close button",
         [] { return FreeSpinWonLayer::create(); },
         {392, 221},
         1,
         0,
         0},
        {"free spins: connect does nothing",
         [] { return FreeSpinWonLayer::create(); },
         {284, 80},
         0,
         0,
         0},
        {"free spins: anywhere else", [] { return FreeSpinWonLayer::create(); }, {40, 40}, 1, 0, 0},
        {"boosters: close button", [] { return BoosterWonLayer::create(); }, {392, 222}, 1, 0, 0},
        {"boosters: settings", [] { return BoosterWonLayer::create(); }, {284, 80}, 0, 1, 0},
        {"boosters: anywhere else", [] { return BoosterWonLayer::create(); }, {40, 300}, 1, 0, 0},
        {"bonus win: on the plate", [] { return BonusWinLayer::create(); }, {284, 147}, 1, 0, 0},
        {"bonus win: anywhere", [] { return BonusWinLayer::create(); }, {500, 20}, 1, 0, 0},
        {"level up: next", [] { return LevelComplete::create(); }, {288, 110}, 1, 0, 0},
        {"level up: anywhere else", [] { return LevelComplete::create(); }, {20, 20}, 1, 0, 0},
        {"remaining spins: passes touches on",
         [] { return RemainFreeSpinLayer::create(); },
         {170, 280},
         0,
         0,
         1},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        int closes = 0;
        int settings = 0;
        // The host's touch count runs on over all rows, so each row compares with the value before
        // its own tap.
        const int before = host->touches;
        PopupLayer* popup = c.make();
        tapAndCount(popup, c.at, closes, settings);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(settings, c.settings);
        EXPECT_EQ(host->touches - before, c.below);
        // The handlers only count and leave the pop-up attached. It has to go before the next row,
        // or it would still lie over the host, and before the counters it refers to go out of
        // scope.
        host->removeChild(popup);
    }
}

TEST_F(ResultPopupsTest, AChoiceReachesTheStageOncePerShowing) {
    int closes = 0;
    int settings = 0;
    BoosterWonLayer* popup = BoosterWonLayer::create();
    tapAndCount(popup, {284, 80}, closes, settings);  // settings closes it
    tap(40, 300);                                     // a second touch before it is removed
    tap(392, 222);
    EXPECT_EQ(settings, 1);
    // Choosing the settings does not count as a close as well, and the two later taps are ignored.
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(popup->isDismissed());
    popup->popIn();  // shown again: answers again
    tap(40, 300);
    // popIn() makes the pop-up answer again, so this tap is the first one to reach the close
    // handler.
    EXPECT_EQ(closes, 1);
}

TEST_F(ResultPopupsTest, AHandlerMayRemoveThePopupThatRunsIt) {
    int settings = 0;
    BoosterWonLayer* popup = BoosterWonLayer::create();
    // The handler goes on working after it has removed its own pop-up: the increment uses a
    // captured reference, so the captures must still be alive after removeFromParent().
    popup->setSettingHandler([popup, &settings] {
        popup->removeFromParent();  // as the stage's remove operation does
        ++settings;
    });
    host->addChild(popup, 15);
    director()->stepFrame(0.0f);
    tap(284, 80);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(host->getChildrenCount(), 0u);
}

TEST_F(ResultPopupsTest, BoostersSettingsWithoutAHandlerClosesLikeTheCloseButton) {
    int closes = 0;
    BoosterWonLayer* popup = BoosterWonLayer::create();
    popup->setCloseHandler([&closes] { ++closes; });
    host->addChild(popup, 15);
    director()->stepFrame(0.0f);
    // The same point that runs the settings handler when one is set; without one the tap goes to
    // the close handler, once.
    tap(284, 80);
    EXPECT_EQ(closes, 1);
}

TEST_F(ResultPopupsTest, NumbersShowTheirTextWhereTheyBelong) {
    FreeSpinWonLayer* spins = FreeSpinWonLayer::create();
    spins->setLabel(15);
    BoosterWonLayer* boosters = BoosterWonLayer::create();
    boosters->setLabel(20);
    LevelComplete* level = LevelComplete::create();
    // The order of these three calls decides the label indexes used below: level 0, gift 1, max
    // bet 2.
    level->setLevelString(2);
    level->setGiftString("250");
    level->setMaxBetString("40.0");
    // Only the max bet is set on this one, so that label is at index 0 here, not 2.
    LevelComplete* noRaise = LevelComplete::create();
    noRaise->setMaxBetString("");

    struct Expect {
        const char* what;
        engine::Label* label;
        std::string text;
        engine::Vec2 at;
    };
    const Expect cases[] = {
        {"free spins", labelsOf(spins).at(0), "15", {284, 200}},
        {"boosters", labelsOf(boosters).at(0), "20", {284, 200}},
        {"level", labelsOf(level).at(0), "2", {181, 220}},
        {"gift", labelsOf(level).at(1), "250", {359, 155}},
        {"max bet", labelsOf(level).at(2), "40.0", {355, 60}},
        {"max bet unchanged", labelsOf(noRaise).at(0), "", {355, 60}},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.label->getString(), c.text);
        EXPECT_EQ(c.label->getPosition(), c.at);
    }
    // An empty text takes no width, so the label can stay in its place without being seen.
    EXPECT_EQ(labelsOf(noRaise).at(0)->getContentSize().width, 0.0f);  // shows nothing
}

TEST_F(ResultPopupsTest, BonusWinShowsTheMoneyTextOfItsAmount) {
    BonusWinLayer* popup = BonusWinLayer::create();
    // The text a new pop-up has before any amount is set.
    EXPECT_EQ(popup->getLabel()->getString(), "11");
    // Amounts are rounded to whole numbers with a tie going to the even one: 2.5 gives "2", not
    // "3", while 12.6 gives "13", so nothing is simply cut off.
    const std::pair<float, const char*> cases[] = {{2.5f, "2"}, {12.6f, "13"}, {250.0f, "250"}};
    for (auto [amount, text] : cases) {
        popup->setLabel(amount);
        EXPECT_EQ(popup->getLabel()->getString(), text) << amount;
        // Only the text is rounded; getValue() returns the amount as it was given.
        EXPECT_EQ(popup->getValue(), amount);
    }
    EXPECT_EQ(popup->getLabel()->getPosition(), popup->getPlate()->getPosition());
    // The amount is drawn above its plate.
    const auto& children = popup->getChildren();
    // Compares places in the child list: a later child is drawn over an earlier one.
    EXPECT_GT(std::find(children.begin(), children.end(), popup->getLabel()),
              std::find(children.begin(), children.end(), popup->getPlate()));
}

TEST_F(ResultPopupsTest, RemainingSpinsMovesTwoDigitsLeft) {
    RemainFreeSpinLayer* popup = RemainFreeSpinLayer::create();
    EXPECT_EQ(popup->getLabel()->getString(), "0");
    EXPECT_EQ(popup->getLabel()->getPosition(), engine::Vec2(160, 280));
    popup->setRemainSpinNum(10);
    EXPECT_EQ(popup->getLabel()->getString(), "10");
    // The first number set moves the label 10 points down from 280, and two digits move it 3
    // points left.
    EXPECT_EQ(popup->getLabel()->getPosition(), engine::Vec2(157, 270));
    popup->setRemainSpinNum(9);
    EXPECT_EQ(popup->getLabel()->getString(), "9");
    // The height stays at 270, so the 10-point move is not added again with each call.
    EXPECT_EQ(popup->getLabel()->getPosition(), engine::Vec2(160, 270));  // 3 points right
}

TEST_F(ResultPopupsTest, PopupsGrowInPlaceAndStoresSlideDown) {
    FreeSpinWonLayer* popup = FreeSpinWonLayer::create();
    popup->showOn(host, 15);
    // No frame has run yet, so this is the starting scale set by showOn() itself.
    EXPECT_FLOAT_EQ(popup->getScale(), 0.7f);
    EXPECT_EQ(popup->getParent(), host);
    EXPECT_EQ(popup->getLocalZOrder(), 15);
    wait(0.16f);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);

    BonusWinLayer* sliding = BonusWinLayer::create();
    sliding->slideInOn(host, 9);
    // The slide starts 301 points up. It is still on its way after 0.1 s and rests at the origin
    // after 0.21 s.
    EXPECT_EQ(sliding->getPosition(), engine::Vec2(0, 301));
    wait(0.1f);
    EXPECT_GT(sliding->getPositionY(), 0.0f);
    wait(0.11f);
    EXPECT_EQ(sliding->getPosition(), engine::Vec2(0, 0));
}

}  // namespace
