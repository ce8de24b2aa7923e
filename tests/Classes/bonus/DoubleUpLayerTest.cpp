// The double-up game: guesses in both modes with their flip and settling, the card strip, the
// loss with its banner, Take paying only the gain (also during the count-up), the advert draw,
// and which buttons answer when.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/bonus/BonusTestSupport.h"
#include "Classes/host/RecordingHost.h"
#include "Classes/ui/PopupTestSupport.h"
#include "bonus/DoubleUpLayer.h"
#include "engine/scene/MenuItem.h"
#include "host/GameUtils.h"
#include "host/HostApplication.h"

namespace {

using bonustest::BonusGameTest;
using Strip = std::array<ETypeFinalCard, DoubleUpLayer::kStripLength>;

// Time a flip is given to end. guess() waits 0.02 s longer, so isFlipping() must be false again
// 0.87 s after the tap.
constexpr float kFlipSeconds = 0.85f;

// SetUp puts a recording host and scripted draws in place before a test creates its layer. Both
// members are plain pointers to objects owned elsewhere, so they hold only until TearDown.
class DoubleUpLayerTest : public BonusGameTest {
  protected:
    void SetUp() override {
        BonusGameTest::SetUp();
        hostApp = static_cast<RecordingHost*>(
            GameUtils::getInstance()->setHostApplication(std::make_unique<RecordingHost>()));
        // Draws come from a queue in the order they were pushed, so a test must push each number
        // before the step that draws it.
        random = useRandom(std::make_unique<engine::ScriptedRandom>());
    }
    void TearDown() override {
        // GameUtils is reached through getInstance() and is not part of the fixture, so the
        // recording host has to be taken out here; hostApp must not be used afterwards.
        GameUtils::getInstance()->setHostApplication(nullptr);
        BonusGameTest::TearDown();
    }
    // Opens the game on a spin's win with the strip 1-2-3-4-1.
    DoubleUpLayer* open(float win) {
        // The strip is drawn while the layer opens, so its five cards must be queued first.
        // Numbers 1 to 4 stand for black 1, black 2, red 1 and red 2.
        for (int card : {1, 2, 3, 4, 1}) {
            random->pushUniformInt(card);
        }
        g_fSound = true;
        DoubleUpLayer* layer = show(DoubleUpLayer::create(win));
        // Drops the sounds of opening, so that later counts start at zero.
        audio().clear();
        return layer;
    }
    // Taps the named button with the next drawn card, and lets the flip end.
    void guess(DoubleUpLayer* layer, const char* button, int card) {
        // A failed ASSERT leaves only guess(), not the calling test.
        ASSERT_TRUE(layer->isButtonAnswering(button)) << button;
        random->pushUniformInt(card);
        tap(layer->getMenuItem(button));
        EXPECT_TRUE(layer->isFlipping());
        // This covers the flip alone. After a win the stake is still counting up, so callers wait
        // kCountUpSeconds before they read the final amount.
        seconds(kFlipSeconds + 0.02f);
        EXPECT_FALSE(layer->isFlipping());
    }
    std::vector<std::string> answering(const DoubleUpLayer* layer) const {
        // Names come out in the order of kButtonNames, so comparing with a list checks that order
        // too.
        std::vector<std::string> names;
        for (const char* name : DoubleUpLayer::kButtonNames) {
            if (layer->isButtonAnswering(name)) {
                names.emplace_back(name);
            }
        }
        return names;
    }
    std::vector<std::string> payments() const {
        std::vector<std::string> paid;
        for (const std::string& call : calls) {
            // rfind with position 0 can match only at the start, which makes this a prefix test:
            // "addCoinsWinDoubleUpGame 250" is kept, "removeDoubleUpLayer" is not.
            if (call.rfind("addCoins", 0) == 0) {
                paid.push_back(call);
            }
        }
        return paid;
    }

    engine::ScriptedRandom* random = nullptr;
    RecordingHost* hostApp = nullptr;
};

// Follows one stake from 100 to 200 to 400 and then to 0, with the card strip checked on the way.
TEST_F(DoubleUpLayerTest, TwoWinsThenALossPayNothingBeyondTheSpinsWin) {
    DoubleUpLayer* layer = open(100.7f);
    // The fraction is cut off, not rounded: 100.7 gives 100, where rounding would give 101.
    EXPECT_EQ(layer->getInitialWin(), 100);
    EXPECT_EQ(layer->getCurrentWin(), 100);
    EXPECT_EQ(layer->getListPrevious(),
              (Strip{slotmath::kCardBlack1, slotmath::kCardBlack2, slotmath::kCardRed1,
                     slotmath::kCardRed2, slotmath::kCardBlack1}));

    guess(layer, "black", 2);  // either black card wins a Black guess
    EXPECT_EQ(audioLinesWith("bonus_winning_item.mp3").size(), 1u);
    EXPECT_EQ(std::string(layer->getBigCardName()), "card_big_back");
    seconds(DoubleUpLayer::kCountUpSeconds);
    EXPECT_EQ(layer->getCurrentWin(), 200);
    // The drawn card joins at the end and the oldest drops off the front: 1-2-3-4-1 becomes
    // 2-3-4-1-2.
    EXPECT_EQ(layer->getListPrevious(),
              (Strip{slotmath::kCardBlack2, slotmath::kCardRed1, slotmath::kCardRed2,
                     slotmath::kCardBlack1, slotmath::kCardBlack2}));
    guess(layer, "red", 4);
    seconds(DoubleUpLayer::kCountUpSeconds);
    // The second win doubles the stake reached so far, 200, and not the initial 100.
    EXPECT_EQ(layer->getCurrentWin(), 400);

    guess(layer, "black", 3);  // a red card: lost
    // A loss needs no count-up: the stake is already 0 when the flip has ended.
    EXPECT_EQ(layer->getCurrentWin(), 0);
    EXPECT_EQ(audioLinesWith("bonus_losing_item.mp3").size(), 1u);
    EXPECT_TRUE(layer->isTooBadShown());
    EXPECT_TRUE(answering(layer).empty());
    EXPECT_EQ(layer->getListPrevious().back(), slotmath::kCardRed1);  // win or lose
    // The two waits enclose the end of the banner's slide and hold: nothing is reported shortly
    // before it, and both calls have arrived shortly after.
    seconds(DoubleUpLayer::kTooBadSlideSeconds + DoubleUpLayer::kTooBadHoldSeconds - 0.05f);
    EXPECT_TRUE(calls.empty());
    seconds(0.1f);
    // A loss still reports a payment, of 0, and does so before the layer is removed.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"addCoinsWinDoubleUpGame 0", "removeDoubleUpLayer"}));
    EXPECT_TRUE(hostApp->calls().empty());  // no advert after a loss
}

TEST_F(DoubleUpLayerTest, TakePaysOnlyTheGainAndShowsAnAdvertForHalfTheDraws) {
    struct Case {
        const char* name;
        bool fourTimes;
        std::vector<std::pair<const char*, int>> guesses;  // button, card drawn
        int advertDraw;
        // Stays empty when there was no gain: Take then makes no addCoins call, not even one of 0.
        std::vector<std::string> paid;
        bool advert;
    };
    // Each stake starts at 250 and only the gain is paid: 500 - 250 = 250, 1000 - 250 = 750, and
    // 250 x 4 x 4 - 250 = 3750. Advert draws 1 and 50 show the advert, 51 and 100 do not, which
    // covers both ends and the boundary between them.
    const Case cases[] = {
        {"no guess", false, {}, 50, {}, true},
        {"two-times win", false, {{"red", 3}}, 51, {"addCoinsWinDoubleUpGame 250"}, false},
        {"four-times win", true, {{"black2", 2}}, 1, {"addCoinsWinDoubleUpGame 750"}, true},
        {"two four-times wins",
         true,
         {{"red1", 3}, {"red2", 4}},
         100,
         {"addCoinsWinDoubleUpGame 3750"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both records run on through the loop, so they are emptied to count this case alone.
        calls.clear();
        hostApp->clearCalls();
        DoubleUpLayer* layer = open(250.0f);
        // The mode must change before the guesses, because black1, red1, black2 and red2 answer
        // only in four-times mode.
        if (c.fourTimes) {
            tap(layer->getMenuItem("mode4x"));
        }
        for (const auto& [button, card] : c.guesses) {
            guess(layer, button, card);
            seconds(DoubleUpLayer::kCountUpSeconds);
        }
        // Queued after the guesses have used their cards, so that Take is the one to draw it.
        random->pushUniformInt(c.advertDraw);
        tap(layer->getMenuItem("take"));
        EXPECT_EQ(payments(), c.paid);
        EXPECT_EQ(calls.back(), "removeDoubleUpLayer");
        EXPECT_EQ(hostApp->calls().size(), c.advert ? 1u : 0u);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // Nothing is left in the queue, so Take made its advert draw even in the case without a
        // guess.
        EXPECT_EQ(random->pendingUniformInt(), 0u);
    }
}

TEST_F(DoubleUpLayerTest, TakeDuringTheCountUpPaysTheGainShownThen) {
    DoubleUpLayer* layer = open(100.0f);
    guess(layer, "red", 4);
    // Half-way through the count-up the amount lies strictly between 100 and 200. The test reads
    // it instead of fixing a number, and expects exactly that amount less the initial 100 to be
    // paid.
    seconds(DoubleUpLayer::kCountUpSeconds / 2.0f);
    const int shown = layer->getCurrentWin();
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 200);
    random->pushUniformInt(60);
    tap(layer->getMenuItem("take"));
    EXPECT_EQ(payments(),
              (std::vector<std::string>{"addCoinsWinDoubleUpGame " + std::to_string(shown - 100)}));
}

TEST_F(DoubleUpLayerTest, CoversTheScreenBelowFromTouches) {
    popuptest::TouchRecorder* below = popuptest::TouchRecorder::create();
    // The recorder joins the scene before the layer, so the layer lies above it and has the first
    // chance at each touch.
    scene->addChild(below);
    open(40.0f);
    tapAt(engine::Vec2(508, 37));  // where the stage has its spin button
    tapAt(engine::Vec2(40, 300));
    EXPECT_EQ(below->touches, 0);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DoubleUpLayerTest, ButtonsAnswerByModeAndNotWhileTheCardFlips) {
    // The file gives the info panel its size. The later tap on black1 under the open panel depends
    // on the panel reaching over that button.
    gametest::writePngHeader(assetFile("doubleup_info-hd.png"), 1000, 560);  // covers the choices
    DoubleUpLayer* layer = open(40.0f);
    using Names = std::vector<std::string>;
    EXPECT_EQ(answering(layer), (Names{"black", "red", "take", "info", "mode4x"}));

    tap(layer->getMenuItem("mode4x"));
    // Changing the mode leaves the stake as it was; here and further down only the set of buttons
    // changes.
    EXPECT_EQ(layer->getCurrentWin(), 40);
    EXPECT_EQ(layer->getCurMode(), slotmath::kDoubleUpFourTimes);
    EXPECT_EQ(answering(layer),
              (Names{"black1", "red1", "black2", "red2", "take", "info", "mode2x"}));

    random->pushUniformInt(1);
    tap(layer->getMenuItem("black1"));
    // During the flip even take, info and the mode switch are silent.
    EXPECT_TRUE(answering(layer).empty());
    seconds(0.2f);  // half-way the card shows the drawn face
    EXPECT_EQ(std::string(layer->getBigCardName()), "card_big_black_1");
    seconds(kFlipSeconds);
    EXPECT_EQ(answering(layer).size(), 7u);  // back while the stake counts up
    seconds(DoubleUpLayer::kCountUpSeconds);
    // A four-times win on 40 gives 160.
    EXPECT_EQ(layer->getCurrentWin(), 160);

    tap(layer->getMenuItem("info"));
    EXPECT_TRUE(layer->isInfoShown());
    EXPECT_TRUE(layer->isButtonAnswering("closeInfo"));
    tap(layer->getMenuItem("black1"));  // under the panel: the tap stays on it
    // Had the tap reached black1, a new flip would be running now.
    EXPECT_FALSE(layer->isFlipping());
    tap(layer->getMenuItem("closeInfo"));
    EXPECT_FALSE(layer->isInfoShown());
    tap(layer->getMenuItem("mode2x"));
    EXPECT_EQ(answering(layer), (Names{"black", "red", "take", "info", "mode4x"}));
    EXPECT_EQ(layer->getCurrentWin(), 160);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
