// The machine's controls and round on a small machine of three paylines (the rows): the
// steppers with their limits and sounds, line selection and the side buttons, the payline
// drawings' pulse, the balance label's million switch, the level-up and free spins.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/host/RecordingHost.h"
#include "Classes/stage/GameTestSupport.h"
#include "Classes/stage/RowsMachine.h"
#include "NumericLocale.h"
#include "app/DesktopHost.h"
#include "app/GameStateReport.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "paylines/DrawLine.h"
#include "stage/BaseStage.h"

namespace {

using gametest::GameTest;

// Fixture for driving one stage by hand. A test sets AppSettings and the globals, opens the stage,
// which reads them as it is built, and calls the button handlers or onSpin directly. Boards pushed
// to forced are used up one per spin in the order pushed, and time passes only when the director
// is stepped.
class StageRoundTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The machine's files have to exist before open() builds the stage from them.
        gametest::writeRowsMachine([this](const std::string& name) { return assetFile(name); });
        GameUtils::getInstance()->setHostApplication(std::make_unique<DesktopHost>());
    }

    // Steps one frame of zero length so the new scene is running without any time having passed,
    // then clears the audio record so that sounds of the opening are not taken for button sounds.
    // The null check is an EXPECT because an ASSERT cannot be used in a method that returns a
    // value.
    BaseStage* open() {
        director()->runWithScene(BaseStage::scene());
        director()->stepFrame(0.0f);
        BaseStage* stage = BaseStage::instance();
        EXPECT_NE(stage, nullptr);
        audio().clear();
        return stage;
    }
    // Effects played since the last call: "increase", "decrease" or "" for none.
    std::string stepSound() {
        // Both searches come before the clear, which empties the record for the next call. Several
        // plays of one sound count as one, and "both" matches no expected value, so a press that
        // plays the two sounds fails.
        const bool up = !audioLinesWith("button_increase.mp3").empty();
        const bool down = !audioLinesWith("button_decrease.mp3").empty();
        audio().clear();
        return up && down ? "both" : up ? "increase" : down ? "decrease" : "";
    }
    // At the default step 25 frames make one second, so frames(100) lets 4 seconds pass.
    void frames(int n, float dt = 0.04f) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(dt);
        }
    }
    // Steps until the reels have stopped.
    void finishSpin(BaseStage* stage) {
        // The bound of 3000 frames, 120 seconds of game time, turns a spin that never ends into a
        // failure instead of a hang. The ASSERT below leaves only this helper, so the calling test
        // still runs on.
        for (int i = 0; i < 3000 && stage->isSpinning(); ++i) {
            director()->stepFrame(0.04f);
        }
        ASSERT_FALSE(stage->isSpinning());
    }
};

TEST_F(StageRoundTest, SteppersKeepTheirLimitsAndSoundAsThePlayerExpects) {
    AppSettings::setLineBet(10.0);  // level 1's highest line bet
    BaseStage* stage = open();
    ASSERT_EQ(stage->stake().lines(), 3);
    using Step = void (BaseStage::*)(engine::Ref*);
    // The rows form one sequence: each press starts from the lines and bet the row before left
    // behind, so they cannot be reordered or removed singly.
    const struct {
        Step step;
        int lines;
        float lineBet;
        const char* sound;
    } steps[] = {
        {&BaseStage::onBetPlus, 3, 10.0f, "increase"},  // at the level's limit: kept, sounded
        {&BaseStage::onBetMinus, 3, 5.0f, "decrease"},
        {&BaseStage::onLineMinus, 2, 5.0f, "decrease"},
        {&BaseStage::onLineMinus, 1, 5.0f, ""},  // down to one line: no sound
        {&BaseStage::onLineMinus, 1, 5.0f, ""},
        {&BaseStage::onLinePlus, 2, 5.0f, "increase"},
        {&BaseStage::onLinePlus, 3, 5.0f, "increase"},
        {&BaseStage::onLinePlus, 3, 5.0f, "increase"},  // at the maximum: kept, sounded
    };
    for (const auto& s : steps) {
        (stage->*s.step)(nullptr);
        EXPECT_EQ(stage->stake().lines(), s.lines);
        EXPECT_EQ(stage->stake().lineBet(), s.lineBet);
        // The total follows both steppers: 3 lines at 5 make 15, and after one line less it is 10.
        // Whole numbers of this size are exact in a float, so plain equality is enough.
        EXPECT_EQ(stage->stake().totalBet(), s.lineBet * static_cast<float>(s.lines));
        EXPECT_EQ(stepSound(), s.sound) << s.lines << " lines at " << s.lineBet;
    }
    // From 5 the first two presses go to 2 and 1, and the other three press against the lower end.
    for (int i = 0; i < 5; ++i) {
        stage->onBetMinus(nullptr);
    }
    EXPECT_EQ(stage->stake().lineBet(), 1.0f) << "the first step holds";
    // The record was not cleared between the five presses, so this shows that at least one sounded
    // as a decrease and none as an increase.
    EXPECT_EQ(stepSound(), "decrease");
}

TEST_F(StageRoundTest, AStoredLineBetAboveTheLevelOrOffTheLadderOpensAtAStepAndIsSaved) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector, so it has to be removed before the test
    // returns.
    const int sink =
        engine::addLogSink([&logged](std::string_view line) { logged.emplace_back(line); });
    const struct {
        double stored;
        int level;
        float lineBet;  // opened with
        int betIdx;
        double saved;
        const char* said;  // the log line's reason, or nullptr for none
    } cases[] = {
        {1000.0, 1, 10.0f, 3, 10.0, "above level"},  // level 1 allows 10 per line
        {1e9, 1, 10.0f, 3, 10.0, "above level"},     // far above the ladder
        {50.0, 2, 40.0f, 6, 40.0, "above level"},    // off the ladder and above level 2's 40
        {10.0, 1, 10.0f, 3, 10.0, nullptr},          // the maximum itself
        {3.7, 1, 2.0f, 1, 2.0, "not a step"},        // off the ladder: the step below
        {0.5, 1, 1.0f, 0, 1.0, "not a step"},        // below the first step: the first
        {-4.0, 1, 1.0f, 0, 1.0, "not a step"},
        {0.0, 1, 0.1f, 0, 0.1, nullptr},  // a stored 0 opens at 0.1
    };
    for (const auto& c : cases) {
        // The level is kept both in the global and in the settings, and the two are set alike
        // before each opening.
        g_nLevel = c.level;
        AppSettings::setLevel(c.level);
        AppSettings::setLineBet(c.stored);
        // Clears what setting up the case may have logged, so that only the opening's own lines
        // are searched.
        logged.clear();
        BaseStage* stage = open();
        EXPECT_EQ(stage->stake().lineBet(), c.lineBet) << c.stored;
        EXPECT_EQ(stage->stake().betIdx(), c.betIdx) << c.stored;
        EXPECT_LE(stage->stake().betIdx(), stage->stake().maxBetIdx()) << c.stored;
        // Opening writes the corrected bet back: a stored 3.7 reads as 2 afterwards. The tolerance
        // is for 0.1, which changes slightly between float and double.
        EXPECT_NEAR(AppSettings::getLineBet(), c.saved, 1e-6) << c.stored;
        const std::string opening = "opening at " + std::to_string(static_cast<int>(c.lineBet));
        // One single line has to hold both the reason and the new bet, as in "above level" with
        // "opening at 10". The null test comes first because find must not be given a null
        // pointer.
        const bool said = std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
            return c.said != nullptr && l.find(c.said) != std::string::npos &&
                   l.find(opening) != std::string::npos;
        });
        EXPECT_EQ(said, c.said != nullptr) << c.stored;
    }
    engine::removeLogSink(sink);
}

TEST_F(StageRoundTest, ChangingTheLineCountEndsTheWinDisplayAndEveryPulse) {
    AppSettings::setAppload(true);
    g_rMyBalance = 1000.0;
    BaseStage* stage = open();
    // Counts the symbols with a running pulse over the whole window. A position without a holder
    // counts as not pulsing.
    const auto pulsing = [stage] {
        int n = 0;
        for (int reel = 0; reel < ReelSet::kReelCount; ++reel) {
            for (int position = 0; position < ReelSet::kRowCount; ++position) {
                const SymbolSprite* holder =
                    stage->reels().getReel(reel).positions[static_cast<size_t>(position)].get();
                n += holder != nullptr && holder->getAction() ? 1 : 0;
            }
        }
        return n;
    };
    using Change = std::function<void()>;
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"lines minus", [stage] { stage->onLineMinus(nullptr); }},
        {"lines plus", [stage] { stage->onLinePlus(nullptr); }},
        {"a side line button", [stage] { stage->callLineSystem(2); }},
    };
    // The spins run on 3, 2 and 3 lines in turn, as each change leaves its count to the next case.
    // The winning top row stays in play throughout, so the pulses end because of the change and
    // not because the line was dropped.
    for (const auto& c : changes) {
        // Values fill the window row by row from the top, five to a row. Here the rows are 7 7 7 4
        // 5, then 6 1 2 3 0, then 6 5 0 3 1, so only the top one wins.
        forced.push({7, 7, 7, 4, 5, 6, 1, 2, 3, 0, 6, 5, 0, 3, 1});  // top row: 3 x 8
        stage->onSpin(0.0f);
        finishSpin(stage);
        // The pulses need not begin in the frame in which the reels stop, so up to 400 frames, 16
        // seconds, are allowed for them.
        for (int i = 0; i < 400 && pulsing() == 0; ++i) {
            director()->stepFrame(0.04f);
        }
        ASSERT_EQ(pulsing(), 3) << c.what << ": the three winning symbols pulse";
        ASSERT_TRUE(stage->isContinueProcess()) << c.what;
        c.change();
        EXPECT_FALSE(stage->isScheduled("onMatchDisp")) << c.what;
        EXPECT_EQ(pulsing(), 0) << c.what << ": no symbol keeps pulsing";
        // Four more seconds would show a pulse started again by something still scheduled.
        frames(100);
        EXPECT_EQ(pulsing(), 0) << c.what;
    }
}

TEST_F(StageRoundTest, BoostersNeedOwnedOnesAndMoveEvenWhileTheReelsTurn) {
    AppSettings::setAppload(true);
    AppSettings::setBooster(0);
    BaseStage* stage = open();
    // With no booster owned the press changes nothing and stays silent.
    stage->onBoostPlus(nullptr);
    EXPECT_EQ(stage->stake().boosterPerSpin(), 0);
    EXPECT_EQ(stepSound(), "");
    // Raised after opening: the plus handler goes by the number owned at the time of the press.
    g_nBoostNum = 2;
    stage->onSpin(0.0f);
    ASSERT_TRUE(stage->isSpinning());
    stage->onBoostPlus(nullptr);
    EXPECT_EQ(stage->stake().boosterPerSpin(), 1);
    EXPECT_EQ(stepSound(), "increase");
    stage->onBetPlus(nullptr);  // bets and lines wait for the reels
    stage->onLineMinus(nullptr);
    EXPECT_EQ(stage->stake().lineBet(), 1.0f);
    EXPECT_EQ(stage->stake().lines(), 3);
    EXPECT_EQ(stepSound(), "");
    // The first press takes the count from 1 to 0, and the second finds nothing left to take and
    // must not go below zero.
    stage->onBoostMinus(nullptr);
    stage->onBoostMinus(nullptr);
    EXPECT_EQ(stage->stake().boosterPerSpin(), 0);
    EXPECT_EQ(stepSound(), "decrease");
}

TEST_F(StageRoundTest, ALineCountIsChosenWithinTheMachineAndTheSideButtonsLightFromTheirThreshold) {
    BaseStage* stage = open();
    // One character per payline in order, so "110" means that the first two drawings are visible
    // and the third is not.
    auto shown = [stage] {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            s += stage->winPresenter().getDrawLine(i)->getVisible() ? "1" : "0";
        }
        return s;
    };
    // These are the nearest counts outside the range of 1 to 3. They are ignored whole: no change,
    // no sound and no drawing shown.
    for (int n : {0, 4}) {
        stage->callLineSystem(n);
        EXPECT_EQ(stage->stake().lines(), 3) << n;
        EXPECT_EQ(stepSound(), "") << n;
        EXPECT_EQ(shown(), "000") << n;
    }
    // The sound depends on the count before: going from 3 to 1 is a decrease, while choosing 2
    // from there is an increase.
    stage->callLineSystem(1);
    EXPECT_EQ(stepSound(), "decrease");
    EXPECT_EQ(shown(), "100");
    stage->callLineSystem(2);
    EXPECT_EQ(stepSound(), "increase");
    EXPECT_EQ(shown(), "110");
    stage->dispLineInfos();
    stage->dispLineSysInfo(0);
    EXPECT_EQ(shown(), "000");

    // Left 1 and 3, right 2: at two lines the buttons for 1 and 2 are lit, the one for 3 not.
    const auto lit = [stage](const std::string& name) {
        // The buttons lie two levels down, as children of the stage's children. Hidden items are
        // passed over, so the result is the picture of the button now on show.
        for (engine::Node* child : stage->getChildren()) {
            for (engine::Node* item : child->getChildren()) {
                if (item->getName() == name && item->isVisible()) {
                    return dynamic_cast<engine::MenuItemImage*>(item)->getNormalImage();
                }
            }
        }
        return static_cast<engine::Node*>(nullptr);
    };
    ASSERT_NE(lit("sideLeft1"), nullptr);
    const auto litPicture = [&](const std::string& name) {
        auto* sprite = dynamic_cast<engine::Sprite*>(lit(name));
        // Textures are compared by address, which works because sprites made from the same file
        // share one texture. The null tests keep two missing pictures from counting as equal.
        return sprite != nullptr && sprite->getTexture() != nullptr &&
               sprite->getTexture() ==
                   engine::Sprite::create("side_02_stage1-hd.png")->getTexture();
    };
    EXPECT_TRUE(litPicture("sideLeft1"));
    EXPECT_TRUE(litPicture("sideRight1"));
    // sideLeft2 is the second button on the left and stands for three lines, one more than are
    // chosen.
    EXPECT_FALSE(litPicture("sideLeft2"));
}

TEST_F(StageRoundTest, AWinningLineFadesInOverThirtyFourFramesAndIsOpaqueWhenShownPlain) {
    BaseStage* stage = open();
    DrawLine* line = stage->winPresenter().getDrawLine(0);
    line->setWin(true);
    line->setVisible(true);
    // The fade is checked frame by frame at sixty a second, since one frame more or less moves the
    // peak.
    frames(33, 1.0f / 60.0f);
    EXPECT_LT(line->getLastOpacity(), 255.0f);
    frames(1, 1.0f / 60.0f);
    EXPECT_EQ(line->getLastOpacity(), 255.0f) << "fully opaque at the 34th frame";
    frames(1, 1.0f / 60.0f);
    // One frame past the peak the opacity has dropped by 8, from 255 to 247.
    EXPECT_EQ(line->getLastOpacity(), 247.0f) << "then it fades again";
    // Ends the win display in the middle of the fade. Without that, the next frame would carry on
    // down from 247.
    stage->nonVisibleLineSys();
    line->setVisible(true);  // shown plain: opaque at once, the pulse kept
    frames(1, 1.0f / 60.0f);
    EXPECT_EQ(line->getLastOpacity(), 255.0f);
}

TEST_F(StageRoundTest, TheBalanceLabelShrinksAtAMillionAndGrowsBackAtTheSamePlace) {
    BaseStage* stage = open();
    EXPECT_EQ(stage->hud().getBalanceLabel()->getPosition(), engine::Vec2(70, 305));
    // The steps cross the million upwards, back and upwards again, so both changes of size are
    // seen. 999999.4 is still below the limit and takes the larger font.
    const struct {
        double balance;
        float fontSize;
        const char* text;
    } steps[] = {{999999.0, 12.5f, "999999"},
                 {1000000.0, 10.0f, "1000000"},
                 {999999.4, 12.5f, "999999"},
                 {2500000.0, 10.0f, "2500000"}};
    for (const auto& s : steps) {
        stage->dispBalanceLabel(s.balance);
        EXPECT_EQ(stage->hud().getBalanceLabel()->getSystemFontSize(), s.fontSize) << s.balance;
        EXPECT_EQ(stage->hud().getBalanceLabel()->getString(), s.text);
    }
    // The x of 74 is the opening's 70 moved by 4 just once, after four updates and three changes
    // of size, so the shift does not add up.
    EXPECT_EQ(stage->hud().getBalanceLabel()->getPosition(), engine::Vec2(74, 305))
        << "\"labelBalance\" with the tall-layout shift";
}

// An app hosting the game may set a locale whose decimal point is ','. The profile, the coin
// ledger, the state report and the money text keep '.', so coins with a fraction survive a
// spin and the next launch exactly.
TEST_F(StageRoundTest, CoinsWithAFractionSurviveASpinAndARelaunchUnderADecimalCommaLocale) {
    // Comes first so that the numbers written and read below are handled under the comma locale.
    QUORREL_UNDER_COMMA_DECIMAL_LOCALE(locale);
    AppSettings::setAppload(true);
    AppSettings::setLineBet(1.0);
    AppSettings::setBalance(12345.5);
    // Drops the profile kept in memory, so the balance read next has to be parsed from the file's
    // text. Otherwise the same double would simply come back.
    AppSettings::forgetKeptProfile();
    g_rMyBalance = AppSettings::getBalance();
    ASSERT_EQ(g_rMyBalance, 12345.5);
    BaseStage* stage = open();
    // Each row of this board holds five different kinds, so no payline can pay.
    forced.push({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6});  // no win
    stage->onSpin(0.0f);
    finishSpin(stage);
    const double afterSpin = g_rMyBalance;
    // A half is exact in binary, so 12345.5 less 3 can be compared without a tolerance.
    ASSERT_EQ(afterSpin, 12342.5) << "three lines of 1 staked";

    std::ifstream profile(dataFile("GameInfo.plist"));
    const std::string profileText((std::istreambuf_iterator<char>(profile)), {});
    // The text itself is checked as well, because a comma written and read back under the same
    // locale would pass a comparison of values alone.
    EXPECT_NE(profileText.find("<string>12342.500000</string>"), std::string::npos) << profileText;
    std::ifstream ledger(dataFile("CoinLedger.txt"));
    std::string line;
    std::string last;
    // New entries are added at the end of the ledger, so the last line read is the one for this
    // spin.
    while (std::getline(ledger, line)) {
        last = line;
    }
    const auto entry = CoinLedger::parseLine(last);
    ASSERT_TRUE(entry.has_value()) << last;
    EXPECT_EQ(entry->balance, 12342.5) << last;
    EXPECT_EQ(reportNumber(g_rMyBalance), "12342.5");
    EXPECT_EQ(stage->hud().getBalanceLabel()->getString(), "12342") << "money text, halves to even";

    // The next launch reads the file afresh.
    AppSettings::forgetKeptProfile();
    // With the global wiped as well, the balance can come only from the file.
    g_rMyBalance = 0.0;
    EXPECT_EQ(AppSettings::getBalance(), afterSpin);
}

TEST_F(StageRoundTest, ALevelUpRaisesTheBetRestartsExperienceSavedAndPaysItsGiftWhenDismissed) {
    AppSettings::setAppload(true);
    AppSettings::setLineBet(10.0);
    // The spin brings the sum to 2510, and the 10 points over 2500 are not carried into the new
    // level.
    AppSettings::setSumTotalBets(2480.0);  // a spin of 30 reaches 2500
    g_rMyBalance = 1000.0;
    BaseStage* stage = open();
    forced.push({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6});  // no win
    stage->onSpin(0.0f);
    // The flag is up as soon as the spin has started, since the stake counts towards the level at
    // once. The effects are checked after the reels stop.
    EXPECT_TRUE(stage->round().levelReached());
    finishSpin(stage);
    EXPECT_EQ(g_nLevel, 2);
    EXPECT_EQ(AppSettings::getLevel(), 2);
    EXPECT_EQ(AppSettings::getSumTotalBets(), 0.0) << "points above the threshold are dropped";
    EXPECT_EQ(stage->stake().lineBet(), 40.0f) << "the new level's highest line bet";
    EXPECT_TRUE(stage->isPopupShown(PopupKind::LevelUp));
    EXPECT_FALSE(stage->isContinueProcess());
    // Taken while the pop-up is open: the gift is paid by closing it and not by reaching the
    // level, so the difference is exactly 250.
    const double before = g_rMyBalance;
    stage->closePopup(PopupKind::LevelUp);
    EXPECT_EQ(g_rMyBalance, before + 250.0);
    EXPECT_FALSE(stage->round().levelReached());
    EXPECT_TRUE(stage->isContinueProcess());
}

TEST_F(StageRoundTest, FreeSpinsPlayAsManyAsAwardedAtNoStakeThenTheMachineWaitsForThePlayer) {
    AppSettings::setAppload(true);
    g_rMyBalance = 1000.0;
    BaseStage* stage = open();
    // Three scatters on the top row (no payline crosses them twice), nothing else.
    forced.push({8, 8, 8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3});
    // One board for each of the five free spins. With the scatter board that makes six, and
    // pending() at the end shows that no spin was missing.
    for (int i = 0; i < 5; ++i) {
        forced.push({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6});
    }
    stage->onSpin(0.0f);
    finishSpin(stage);
    const double afterPaidSpin = g_rMyBalance;
    EXPECT_EQ(afterPaidSpin, 1000.0 - 3.0);
    EXPECT_EQ(stage->round().tally().freeSpinsAwarded, 5);
    // The pop-up follows the stop of the reels with a delay, for which up to 8 seconds are
    // allowed.
    for (int i = 0; i < 200 && !stage->isPopupShown(PopupKind::FreeSpinsWon); ++i) {
        director()->stepFrame(0.04f);
    }
    ASSERT_TRUE(stage->isPopupShown(PopupKind::FreeSpinsWon)) << "the scatter win shows the pop-up";
    stage->closePopup(PopupKind::FreeSpinsWon);
    int freeSpins = 0;
    bool wasSpinning = false;
    // Free-spin mode stays on in the pauses between spins, which keeps the loop going. The bound
    // of 5000 frames ends it if the mode never does.
    for (int i = 0; i < 5000 && (stage->round().freeSpinMode() || stage->isSpinning()); ++i) {
        // Counts only the change from standing to spinning, so a spin lasting many frames counts
        // once. wasSpinning is updated before the frame is stepped, so a start during that frame
        // is seen on the next pass.
        freeSpins += (!wasSpinning && stage->isSpinning()) ? 1 : 0;
        wasSpinning = stage->isSpinning();
        director()->stepFrame(0.04f);
    }
    EXPECT_EQ(freeSpins, 5);
    EXPECT_EQ(g_rMyBalance, afterPaidSpin) << "free spins stake nothing";
    // Eight idle seconds give an unwanted automatic spin time to start.
    frames(200);
    EXPECT_FALSE(stage->isSpinning()) << "no spin follows the last free spin by itself";
    EXPECT_EQ(g_rMyBalance, afterPaidSpin);
    EXPECT_TRUE(stage->isContinueProcess());
    EXPECT_EQ(forced.pending(), 0);
}

}  // namespace

namespace {

// Adds nothing to the fixture. It groups the tests that replace the host under a name of their
// own.
class StageHostTest : public StageRoundTest {};

TEST_F(StageHostTest, EverySpinEndsWithTheAdvertTellingTheHostTheWinsAndALoseWaitsTwoSeconds) {
    BaseStage* stage = open();
    auto host = std::make_unique<RecordingHost>();
    // The plain pointer is taken before the move, which leaves host empty. GameUtils then owns the
    // recorder, so the pointer is good only until the host is replaced at the end.
    RecordingHost* recording = host.get();
    GameUtils::getInstance()->setHostApplication(std::move(host));
    forced.push({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6});  // no win
    forced.push(gametest::rows::kLineWin);
    stage->onSpin(0.0f);
    finishSpin(stage);
    EXPECT_TRUE(stage->isScheduled("onDelayNonMatch")) << "the continuation of a spin without wins";
    EXPECT_TRUE(stage->round().advertShowing());
    EXPECT_FALSE(stage->round().doubleUpOffered());
    // Plays the host's part: this call reports that the advert has ended, and the round clears its
    // flag in response.
    GameUtils::getInstance()->onShowAdsFinished();
    EXPECT_FALSE(stage->round().advertShowing());
    stage->onSpin(0.0f);
    finishSpin(stage);
    EXPECT_GT(stage->getWinValue(), 0.0f);
    EXPECT_TRUE(stage->round().doubleUpOffered());
    // One call per spin, in order: zeros for the spin without a win, ones for the winning spin.
    EXPECT_EQ(recording->calls(),
              (std::vector<std::string>{"showAdsEverySpin 0 0", "showAdsEverySpin 1 1"}));
    // Destroys the recorder, so its calls have to be read before this.
    GameUtils::getInstance()->setHostApplication(std::make_unique<DesktopHost>());
}

}  // namespace
