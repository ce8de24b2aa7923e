/*
 * Runs the app's launch, background and foreground steps against a temporary profile, a settable
 * clock and a null backend, then checks the globals, the saved texts and the log. Most tests
 * launch first and then leave and return, because the saved state depends on that order. The
 * Director, the random source and the game's globals are shared by the whole process, so the
 * fixture resets the first two around each test, and a test that launches twice resets the
 * Director in between.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "Classes/data/ProfileFixture.h"
#include "data/CoinLedger.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/ReadFailures.h"
#include "engine/io/TempFolder.h"
#include "engine/scene/Scene.h"
#include "lobby/StageSelectLayer.h"
#include "stage/BaseStage.h"

using engine::Value;
using engine::ValueMap;

namespace {

class AppDelegateTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // These tests are about the launch steps; the first screen is an empty scene.
        app.setFirstSceneFactory([] { return engine::Scene::create(); });
        // Both are process-wide, so anything an earlier test left there would leak into this
        // launch.
        engine::Director::getInstance()->reset();
        engine::setRandomSource(nullptr);
    }
    void TearDown() override {
        // Undone in the test's own layer first, before the base fixture takes its part away.
        engine::Director::getInstance()->reset();
        engine::setRandomSource(nullptr);
        ProfileFixture::TearDown();
    }
    // One background period: leave, let `seconds` pass on the wall clock, come back.
    void awayFor(long seconds) {
        // The clock moves between the two calls, so the first stores the old time and the second
        // sees the new one. A negative value sets the clock back.
        app.applicationDidEnterBackground();
        clock->advance(seconds);
        app.applicationWillEnterForeground();
    }
    AppDelegate app;
};

// With no saved profile, the launch has to fill the globals with starting values and write the
// same values out, so each is checked in memory and again as saved text.
TEST_F(AppDelegateTest, FirstLaunchSetsTheGameUp) {
    engine::LogCapture capture;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_TRUE(capture.contains("2")) << "no view was there";

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(director->getWinSize().width, 568);
    EXPECT_EQ(director->getWinSize().height, 320);
    EXPECT_EQ(director->getContentScaleFactor(), 2.0f);
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_FLOAT_EQ(g_rX, 1.1833333f);
    EXPECT_EQ(g_rY, 1.0f);
    EXPECT_EQ(fu->getSearchPaths(), resourceSearchPaths());

    EXPECT_EQ(g_rMyBalance, 100000.0);
    EXPECT_EQ(g_nBoostNum, 100);
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(g_rSumTotalBet, 0.0);
    EXPECT_EQ(g_nThemeSelectNum, 1);
    EXPECT_TRUE(g_fSound);
    EXPECT_TRUE(g_fMusic);
    EXPECT_EQ(g_nBonusTimeSec, 0) << "a fresh installation can collect at once";
    EXPECT_EQ(raw("appLoad"), "1");
    EXPECT_EQ(raw("musicState"), "1");
    EXPECT_EQ(raw("soundState"), "1");
    EXPECT_EQ(raw("balance"), "100000.000000");
    EXPECT_EQ(raw("booster"), "100");
    EXPECT_EQ(raw("level"), "1");
}

// Each saved value differs from the fresh start (level 4 against 1, sound off against on), so a
// default that overwrote the profile would show.
TEST_F(AppDelegateTest, ALaterLaunchLoadsTheProfileAsItIs) {
    writeProfile({{"appLoad", Value("1")},
                  {"soundState", Value("0")},
                  {"musicState", Value("1")},
                  {"balance", Value("123.500000")},
                  {"sumofTotalBet", Value("77.000000")},
                  {"level", Value("4")},
                  {"booster", Value("9")},
                  {"themeIdx", Value("3")}});
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(g_rMyBalance, 123.5);
    EXPECT_EQ(g_rSumTotalBet, 77.0);
    EXPECT_EQ(g_rTmpTotalBet, 77.0);
    EXPECT_EQ(g_nLevel, 4);
    EXPECT_EQ(g_nBoostNum, 9);
    EXPECT_EQ(g_nThemeSelectNum, 3);
    EXPECT_FALSE(g_fSound) << "the player's switch is kept";
    EXPECT_TRUE(g_fMusic);
    EXPECT_EQ(raw("soundState"), "0");
    // At level 4 the bracket is 48 - 12 + 1 = 37, so the expected score is 92500.
    EXPECT_EQ(app.getNeededScoreForNextLevel(), 2500 * (3 * 16 - 12 + 1));
    EXPECT_EQ(app.getTotalExperiencesScore(), 250 * 27);
    EXPECT_EQ(app.getCurrentExperience(), 77.0);
}

// The text breaks off inside a string element, so it cannot be parsed. The launch starts from the
// defaults but must leave the broken text on disk under another name.
TEST_F(AppDelegateTest, ADamagedProfileLaunchesWithTheTemplateAndIsKept) {
    data.put("GameInfo.plist", "<plist><dict><key>balance</key><string>99");
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(g_rMyBalance, 100000.0);
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(raw("appLoad"), "1");
    std::vector<std::string> names = data.entries();
    // The two files are the new profile and the kept copy.
    ASSERT_EQ(names.size(), 2u);
    bool kept = false;
    for (const std::string& n : names) {
        kept = kept ||
               (n.rfind("GameInfo.plist.damaged-", 0) == 0 &&
                testsupport::readText(data.file(n)) == "<plist><dict><key>balance</key><string>99");
    }
    EXPECT_TRUE(kept);
}

TEST_F(AppDelegateTest, AProfileThatCannotBeReadStopsTheLaunchAndIsLeftAlone) {
    writeProfile({{"appLoad", Value("1")}, {"balance", Value("777.000000")}});
    // Taken while the file can still be read, to compare byte for byte afterwards.
    const std::string before = profileText();
    engine::LogCapture capture;
    // Starts as true, so the check below fails unless the launch ran and reported failure.
    bool launched = true;
    testsupport::withoutFileDescriptors([&] { launched = app.applicationDidFinishLaunching(); });
    EXPECT_FALSE(launched) << "no play that could not be saved";
    EXPECT_EQ(profileText(), before);
    // A single entry shows that no damaged copy was set aside: unreadable is handled differently
    // from unparsable.
    EXPECT_EQ(data.entries(), std::vector<std::string>{"GameInfo.plist"});
    bool said = false;
    for (const std::string& line : capture.lines()) {
        said = said || (line.find("AppDelegate: cannot read the profile \"" + profilePath()) == 0 &&
                        line.find("Start again once it can be read.") != std::string::npos);
    }
    EXPECT_TRUE(said) << "one line says what happened and what to do";
    // 150 is neither the saved 777 nor the 100000 of a fresh start, so neither path touched the
    // balance.
    EXPECT_EQ(g_rMyBalance, 150.0) << "nothing was loaded";
}

TEST_F(AppDelegateTest, ALinkedProfileIsSavedThroughToItsTargetAndADanglingOneIsRefused) {
    testsupport::TempFolder elsewhere;
    elsewhere.put("real.plist", engine::serializePlist(Value(ValueMap{
                                    {"appLoad", Value("1")}, {"balance", Value("777.000000")}})));
    const std::string target = elsewhere.file("real.plist");
    ASSERT_EQ(::symlink(target.c_str(), profilePath().c_str()), 0);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(g_rMyBalance, 777.0);
    // 777 + 1000 makes the 1777 looked for in the target below.
    CoinLedger::apply(CoinChange::Collect, 1000.0);
    struct stat st {};
    // lstat describes the link itself, where stat would follow it and report the target.
    ASSERT_EQ(::lstat(profilePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is still a link";
    EXPECT_NE(testsupport::readText(target).find("1777.000000"), std::string::npos)
        << "the save went through to the target";
    EXPECT_EQ(elsewhere.entries(), std::vector<std::string>{"real.plist"}) << "no temporaries";

    // The target gone: the link leads nowhere, and the launch says so instead of starting over.
    ::unlink(target.c_str());
    // A second AppDelegate alone is not a new launch, since these classes keep their state outside
    // it.
    AppSettings::forgetKeptProfile();
    CoinLedger::forget();
    engine::Director::getInstance()->reset();
    engine::LogCapture capture;
    AppDelegate again;
    again.setFirstSceneFactory([] { return engine::Scene::create(); });
    EXPECT_FALSE(again.applicationDidFinishLaunching());
    int said = 0;
    for (const std::string& line : capture.lines()) {
        // Adds 1 for a line holding both phrases, so the check for 1 also catches a message logged
        // twice.
        said += line.find("cannot read the profile") != std::string::npos &&
                line.find("leads nowhere") != std::string::npos;
    }
    EXPECT_EQ(said, 1) << "one clear line";
    EXPECT_TRUE(elsewhere.entries().empty()) << "no fresh profile behind the link";
    ASSERT_EQ(::lstat(profilePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// Both texts begin with digits, so a parser that stops at the first bad character would accept
// them as 1 and 777. The whole text has to be a number, or the default is used.
TEST_F(AppDelegateTest, ATextThatIsNoNumberLaunchesWithTheDefaultAndSavesThat) {
    writeProfile({{"appLoad", Value("1")}, {"booster", Value("1e12")}, {"level", Value("777abc")}});
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(g_nBoostNum, 100);
    EXPECT_EQ(g_nLevel, 1);
    EXPECT_EQ(raw("booster"), "100") << "the launch writes the default back, not a misreading";
    EXPECT_EQ(raw("level"), "1");
}

// The saved text is December 23, 2026, 08:30:05, since 126 + 1900 is 2026 and month 11 is
// December.
TEST_F(AppDelegateTest, BackgroundSavesTheLocalTimeAndTheCountdown) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    g_nBonusTimeSec = 1200;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimationRunning());
    EXPECT_EQ(raw("currentTime"), "126,11,23,8,30,5");  // years since 1900, month 0-11
    EXPECT_EQ(raw("bonusTime"), "1200");
    app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimationRunning());
}

TEST_F(AppDelegateTest, TheViewIsMadeOnlyWhenMissingAndSoundPausesWhileAway) {
    engine::NullBackend view;
    int made = 0;
    app.setViewFactory([&] {
        ++made;
        return &view;
    });
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(engine::Director::getInstance()->getBackend(), &view);
    // Drops the calls recorded during launch, so the next list holds only what leaving causes.
    view.recordingAudio().takeNew();

    app.applicationDidEnterBackground();
    EXPECT_EQ(view.recordingAudio().takeNew(),
              (std::vector<std::string>{"pauseMusic", "pauseAllEffects"}))
        << "an app in the background is silent";
    app.applicationWillEnterForeground();
    // The order is the reverse of the pause: effects first, then music.
    EXPECT_EQ(view.recordingAudio().takeNew(),
              (std::vector<std::string>{"resumeAllEffects", "resumeMusic"}));

    engine::LogCapture capture;
    engine::Director::getInstance()->reset();
    // The reset took the backend away, so it is set by hand to make this launch find a view
    // already there.
    engine::Director::getInstance()->setBackend(&view);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(made, 1) << "a view that is there is used";
    EXPECT_FALSE(capture.contains("2"));
    // The view is a local object and is gone before TearDown() runs, so the Director must let go
    // of it here.
    engine::Director::getInstance()->reset();
}

// The cases share one clock and run in order, so they cannot be rearranged. The first three reach
// start + 3500 s, the latest time seen. The fourth goes back to start - 50, the fifth reaches
// start + 950 and counts nothing, and the sixth reaches start + 3950, which is 450 s past the
// latest, leaving 1200 - 450 = 750.
TEST_F(AppDelegateTest, TheCountdownRunsOnWhileAway) {
    struct Case {
        int left;
        long away;
        int expected;
        // Leaving saves the seconds left at that moment. The text stays the same on return unless
        // the countdown ran out, when it becomes "0"; the first case has 200 left but still "1200"
        // saved.
        const char* savedBonusTime;
    };
    const Case cases[] = {
        {1200, 1000, 200, "1200"},
        {1200, 1300, 0, "0"},
        {1200, 1200, 0, "0"},
        {100, -3550, 100, "100"},    // clock set back: no time passed
        {1200, 1000, 1200, "1200"},  // still before the latest time seen
        {1200, 3000, 750, "1200"},   // 450 s past it
        {1200, 0, 1200, "1200"},     // back within the same second
        {0, 0, 0, "0"},
        {3600, 0, 3600, "3600"},
    };
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    for (const Case& c : cases) {
        g_nBonusTimeSec = c.left;
        awayFor(c.away);
        EXPECT_EQ(g_nBonusTimeSec, c.expected) << c.left << " left, away " << c.away;
        EXPECT_EQ(raw("bonusTime"), c.savedBonusTime) << c.left << " left, away " << c.away;
    }
}

TEST_F(AppDelegateTest, ReturningWritesBalanceBoostersAndLevel) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so a balance passed
    // through a float would be saved as 16777216.
    g_rMyBalance = 16777217.0;
    g_nBoostNum = 7;
    g_nLevel = 12;
    awayFor(5);
    EXPECT_EQ(raw("balance"), "16777217.000000");
    EXPECT_EQ(raw("booster"), "7");
    EXPECT_EQ(raw("level"), "12");
}

TEST_F(AppDelegateTest, AnUnreadableSavedTimeEndsTheCountdown) {
    writeProfile({{"currentTime", Value("garbage")}, {"bonusTime", Value("1200")}});
    // Called directly, without a launch, so only the reading of the saved time is at work.
    app.loadBonusTimer();
    EXPECT_EQ(g_nBonusTimeSec, 0);
    EXPECT_EQ(raw("bonusTime"), "0");
    // Well-formed as far as it goes, but with two of the six fields, so it must be refused as a
    // whole.
    writeProfile({{"currentTime", Value("126,11")}, {"bonusTime", Value("1200")}});
    app.loadBonusTimer();
    EXPECT_EQ(g_nBonusTimeSec, 0);
}

// The real calendar functions in a zone with summer time, at a fixed moment in July.
class SummerClock : public WallClock {
  public:
    explicit SummerClock(std::time_t t) : m_now(t) {}
    std::time_t now() override { return m_now; }
    // Public, so a test can move the time on directly through its pointer.
    std::time_t m_now;
};

TEST_F(AppDelegateTest, SummerTimeDoesNotShiftTheCountdown) {
    // TZ belongs to the whole process and is put back at the end; the optional tells an unset
    // variable from an empty one.
    std::optional<std::string> oldTz;
    if (const char* tz = std::getenv("TZ")) {
        oldTz = tz;
    }
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    auto summer = std::make_unique<SummerClock>(1783500000);  // 2026-07-08, summer time
    // Ownership moves to setWallClock(), so this plain pointer is what remains for moving the
    // time.
    SummerClock* c = summer.get();
    setWallClock(std::move(summer));

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // No time passes here. A saved local time read back without its summer-time shift would be
    // 3600 s off, more than the 1200 s left, and the countdown would change.
    for (int left : {0, 1200}) {
        g_nBonusTimeSec = left;
        app.applicationDidEnterBackground();
        app.applicationWillEnterForeground();
        EXPECT_EQ(g_nBonusTimeSec, left) << "same second, " << left << " left";
    }
    g_nBonusTimeSec = 1200;
    app.applicationDidEnterBackground();
    // 1000 s away from 1200 leaves 200; an hour's error would give 0 or 1200 instead.
    c->m_now += 1000;
    app.applicationWillEnterForeground();
    EXPECT_EQ(g_nBonusTimeSec, 200);

    if (oldTz) {
        ::setenv("TZ", oldTz->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// The seed is the low byte of the time, so a step of 256 s, or seven of them, gives the same
// numbers and a step of 1 s gives others.
TEST_F(AppDelegateTest, TheStripSeedRepeatsEvery256Seconds) {
    auto sequenceAt = [this](std::time_t t) {
        clock->set(t);
        engine::Director::getInstance()->reset();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda
        // returns a vector.
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        std::vector<long> values;
        for (int i = 0; i < 4; ++i) {
            values.push_back(engine::random().lrand48());
        }
        return values;
    };
    std::vector<long> first = sequenceAt(kStart);
    EXPECT_EQ(sequenceAt(kStart + 256 * 7), first);
    EXPECT_NE(sequenceAt(kStart + 1), first);

    auto scripted = std::make_unique<engine::ScriptedRandom>();
    engine::ScriptedRandom* s = scripted.get();
    engine::setRandomSource(std::move(scripted));
    clock->set(0x12345);
    engine::Director::getInstance()->reset();
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // 0x12345 & 0xff is 0x45, and the one-element list also shows that a launch seeds once.
    EXPECT_EQ(s->seeds(), std::deque<long>{0x45});
}

}  // namespace

namespace {

TEST_F(AppDelegateTest, WithoutAFactoryTheGameOpensOnTheLobby) {
    // Takes away the empty scene that SetUp() installed, so the app chooses its own first screen.
    app.setFirstSceneFactory(nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    // One frame with no time passing, run before the lobby is looked up.
    engine::Director::getInstance()->stepFrame(0.0f);
    StageSelectLayer* lobby = StageSelectLayer::instance();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(BaseStage::instance(), nullptr) << "no machine is opened at start-up";
    EXPECT_EQ(g_nPageState, 2);
    EXPECT_TRUE(AppSettings::getStageFlag(0)) << "the first lobby unlocks machine 1";
}

}  // namespace
