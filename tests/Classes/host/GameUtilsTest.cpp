/*
 * Exercises GameUtils in both directions: requests going out to the installed host, and grants,
 * advert ends and notices coming back to the registered listener or notice handler. The first
 * fixture installs a RecordingHost and plays the host's part by calling the callbacks itself; the
 * second lets AppDelegate install the DesktopHost, whose answers arrive with a later frame.
 * GameUtils, the Director and the game globals are shared by the whole process, so they are reset
 * before and after each test.
 */
#include "host/GameUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/host/RecordingHost.h"
#include "app/AppDelegate.h"
#include "app/DesktopHost.h"
#include "data/GameGlobals.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/MainThread.h"
#include "engine/scene/Scene.h"
#include "ui/ToastLayer.h"

namespace {

// Turns callbacks into text lines in order of arrival. It does not touch the balance or the
// booster count, so tests see exactly what GameUtils passed on.
class Listener : public GameListener {
  public:
    void onAddCoinBonus(int coins) override { events.push_back("coins " + std::to_string(coins)); }
    void onAddBoosterBonus(int boosters) override {
        events.push_back("boosters " + std::to_string(boosters));
    }
    void onShowAdsFinished() override { events.push_back("adsFinished"); }
    std::vector<std::string> events;
};

class GameUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        resetGameGlobals();
        auto recording = std::make_unique<RecordingHost>();
        // The raw pointer is taken before the move hands ownership to GameUtils. It is good only
        // while this host stays installed; after another setHostApplication call it must not be
        // dereferenced.
        host = recording.get();
        utils->setHostApplication(std::move(recording));
        utils->setGameListener(nullptr);
        utils->setNoticeHandler(nullptr);  // a launch in an earlier test installs one
    }
    void TearDown() override {
        utils->setHostApplication(nullptr);
        utils->setGameListener(nullptr);
        utils->setNoticeHandler(nullptr);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        resetGameGlobals();
    }
    // One director step. Work posted to the main-thread queue runs here, which is what the desktop
    // tests wait for.
    static void frame(float dt = 1.0f / 60) { engine::Director::getInstance()->stepFrame(dt); }
    GameUtils* utils = GameUtils::getInstance();
    RecordingHost* host = nullptr;
};

TEST_F(GameUtilsTest, EveryCallReachesTheHost) {
    utils->showAds();
    utils->showAdsEverySpin(3, 1);
    utils->showAppLovinAds();
    utils->showMoreGame();
    utils->rateApp();
    utils->getFreeCoins();
    utils->showChartBoost();
    utils->getFreeCoinsByVideos();
    utils->getFreeBooster();
    utils->forcePreloadAllAds();
    // The whole list is compared, so a missing, repeated or reordered call fails. The numbers 3
    // and 1 reach the host as strings.
    EXPECT_EQ(host->calls(), (std::vector<std::string>{
                                 "showAds", "showAdsEverySpin 3 1", "showAppLovinAds",
                                 "showMoreGame", "rateApp", "getFreeCoins", "showChartBoost",
                                 "getFreeCoinsByVideos", "getFreeBooster", "forcePreloadAllAds"}));
}

TEST_F(GameUtilsTest, OnlyAnAnswerOfOneUnlocksEveryStage) {
    // The host answers with an int, and 2 and -1 would both be true if simply converted to bool;
    // they are here to show that the comparison is with 1.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [answer, unlocked] : cases) {
        host->setUnlockAllStageAnswer(answer);
        EXPECT_EQ(utils->unlockAllStage(), unlocked) << answer;
    }
}

TEST_F(GameUtilsTest, CallbacksGoToTheCurrentListenerOnly) {
    // This grant is dropped, not kept for later: the lobby registers next and ends up with a
    // single "coins 1000", from the second call.
    utils->onCoinBonus(1000);  // nobody registered: ignored
    Listener lobby;
    Listener stage;
    utils->setGameListener(&lobby);
    utils->onCoinBonus(1000);
    utils->setGameListener(&stage);
    utils->onBoosterBonus(20);
    utils->onShowAdsFinished();
    EXPECT_EQ(lobby.events, std::vector<std::string>{"coins 1000"});
    EXPECT_EQ(stage.events, (std::vector<std::string>{"boosters 20", "adsFinished"}));
}

TEST_F(GameUtilsTest, ADestroyedListenerIsForgotten) {
    Listener survivor;
    {
        // Going out of scope is what unregisters it; nobody calls setGameListener(nullptr).
        // Without that, GameUtils would keep a pointer to a dead object.
        Listener gone;
        utils->setGameListener(&gone);
    }
    EXPECT_EQ(utils->getGameListener(), nullptr);
    utils->onCoinBonus(5);  // must not reach the destroyed screen

    // The reverse case: a listener that was never registered is destroyed, and its end must clear
    // the registration only if it is the registered one.
    utils->setGameListener(&survivor);
    { Listener other; }  // another listener's end leaves the registration alone
    EXPECT_EQ(utils->getGameListener(), &survivor);
}

TEST_F(GameUtilsTest, AGrantNeverTakesTheBalanceOrTheBoostersBelowZero) {
    Listener stage;
    utils->setGameListener(&stage);
    // With 150 coins held, -1000 is cut to -150. The listener leaves the balance alone, so the
    // later -100 is again measured against 150 and passes unchanged. With 10 boosters held, -40
    // becomes -10, and INT_MAX is cut to INT_MAX - 10 so that the sum still fits an int.
    g_rMyBalance = 150.0;
    g_nBoostNum = 10;
    engine::LogCapture log;
    utils->onCoinBonus(-1000);
    utils->onBoosterBonus(-40);
    utils->onCoinBonus(-100);  // covered: as given
    utils->onBoosterBonus(INT_MAX);
    EXPECT_EQ(stage.events, (std::vector<std::string>{"coins -150", "boosters -10", "coins -100",
                                                      "boosters " + std::to_string(INT_MAX - 10)}));
    EXPECT_TRUE(log.contains(
        "GameUtils: a grant of -1000 coins would take the balance of 150 below 0; 150 are taken"));
    EXPECT_TRUE(log.contains(
        "GameUtils: a grant of -40 boosters would take the 10 held below 0; 10 are taken"));
    // The three lines are the two withdrawals that were cut and the booster grant that was capped.
    EXPECT_EQ(log.lines().size(), 3u) << "the covered withdrawal logs nothing";
}

// With no host nothing is asked and nothing unlocked, but the per-spin advert is over at once:
// a round that waits for its end (the next free spin) never waits for an advert no one shows.
TEST_F(GameUtilsTest, WithNoHostEveryCallDoesNothingButThePerSpinAdvertIsOverAtOnce) {
    utils->setHostApplication(nullptr);
    Listener stage;
    utils->setGameListener(&stage);
    utils->showAds();
    utils->getFreeCoins();
    utils->getFreeBooster();
    utils->rateApp();
    EXPECT_FALSE(utils->unlockAllStage());
    // A frame is stepped before looking, so that a callback queued for later would show up as
    // well.
    frame();
    EXPECT_TRUE(stage.events.empty());
    // No frame follows: the listener hears of the end inside the call itself, unlike with the
    // desktop host, which reports it a frame later.
    utils->showAdsEverySpin(3, 1);
    EXPECT_EQ(stage.events, std::vector<std::string>{"adsFinished"});
}

TEST_F(GameUtilsTest, TheLaunchInstallsTheDesktopHostOnlyWhereTheApplicationBroughtNone) {
    AppDelegate app;
    app.installHost();
    EXPECT_EQ(utils->getHostApplication(), host) << "a phone's host, installed first, stays";
    // installHost leaves an existing host in place, so the slot has to be emptied before the
    // desktop host can go in.
    utils->setHostApplication(nullptr);
    app.installHost();
    EXPECT_NE(dynamic_cast<DesktopHost*>(utils->getHostApplication()), nullptr);
}

TEST_F(GameUtilsTest, AHostsNoticeReachesTheNoticeHandlerOrTheLogOnly) {
    engine::LogCapture log;
    utils->onHostNotice("+5 free coins");
    EXPECT_TRUE(log.contains("GameUtils: host notice with nothing to show it: +5 free coins"));
    std::vector<std::string> shown;
    // The handler refers to a local vector, so it must not be called once the test body has ended;
    // TearDown removes it.
    utils->setNoticeHandler([&shown](const std::string& text) { shown.push_back(text); });
    utils->onHostNotice("+6 free coins");
    EXPECT_EQ(shown, std::vector<std::string>{"+6 free coins"});
}

// The desktop host as the desktop game's launch installs it.
class DesktopHostTest : public GameUtilsTest {
  protected:
    void SetUp() override {
        GameUtilsTest::SetUp();
        // The base set-up has just installed the recording host, and installHost would keep it.
        // From here on the inherited host pointer is stale, so these tests go through utils.
        utils->setHostApplication(nullptr);
        app.installHost();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
    AppDelegate app;
};

TEST_F(DesktopHostTest, AnAdvertIsReportedFinishedAtTheNextFrameNotInsideTheCall) {
    Listener stage;
    utils->setGameListener(&stage);
    utils->showAdsEverySpin(1, 1);
    EXPECT_TRUE(stage.events.empty());
    frame();
    EXPECT_EQ(stage.events, std::vector<std::string>{"adsFinished"});
    EXPECT_FALSE(utils->unlockAllStage()) << "the desktop never unlocks every stage";

    // A poster set by the caller replaces the main-thread queue.
    std::vector<std::function<void()>> posted;
    auto* desktop = dynamic_cast<DesktopHost*>(utils->getHostApplication());
    ASSERT_NE(desktop, nullptr);
    // From now on the host hands its callbacks to this vector, so the next frame delivers nothing
    // and the test runs the callback by hand. The count of 2 is the earlier advert plus this one.
    desktop->setPoster([&posted](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    utils->showAdsEverySpin(2, 0);
    frame();
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(stage.events.size(), 2u);
}

TEST_F(DesktopHostTest, TheFreeButtonsGrantAtTheNextFrameAndSaySoOnScreen) {
    struct Case {
        std::function<void()> press;
        std::string event;
        std::string notice;
    };
    const Case cases[] = {
        {[this] { utils->getFreeCoins(); }, "coins 1000", "+1000 free coins"},
        {[this] { utils->getFreeCoinsByVideos(); }, "coins 1000", "+1000 free coins"},
        {[this] { utils->getFreeBooster(); }, "boosters 20", "+20 free boosters"},
    };
    for (const Case& c : cases) {
        // A fresh listener for each case keeps the expected events to one entry. It is registered
        // before the press and removed before it goes out of scope.
        Listener lobby;
        utils->setGameListener(&lobby);
        c.press();
        EXPECT_TRUE(lobby.events.empty()) << c.event;
        frame();
        EXPECT_EQ(lobby.events, std::vector<std::string>{c.event});
        ASSERT_NE(ToastLayer::current(), nullptr) << c.event;
        // A toast from the previous case may still be up, so the text is compared too: the booster
        // case has to replace the coin notice.
        EXPECT_EQ(ToastLayer::current()->getText(), c.notice);
        utils->setGameListener(nullptr);
    }
}

TEST_F(DesktopHostTest, WithNoScreenRegisteredNothingIsGrantedOrShown) {
    engine::LogCapture log;
    // SetUp left no listener registered, so when the frame delivers the grant there is nobody to
    // take it: it ends as a log line, without a toast that would promise coins.
    utils->getFreeCoins();
    frame();
    EXPECT_EQ(ToastLayer::current(), nullptr);
    EXPECT_TRUE(log.contains("DesktopHost: 1000 free coins, but no screen takes them"));
}

}  // namespace
