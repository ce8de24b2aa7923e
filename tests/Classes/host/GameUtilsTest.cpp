#include "host/GameUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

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
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        utils->setHostApplication(std::move(recording));
        utils->setGameListener(nullptr);
    }
    void TearDown() override {
        utils->setHostApplication(nullptr);
        utils->setGameListener(nullptr);
    }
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
    EXPECT_EQ(host->calls(), (std::vector<std::string>{
                                 "showAds", "showAdsEverySpin 3 1", "showAppLovinAds",
                                 "showMoreGame", "rateApp", "getFreeCoins", "showChartBoost",
                                 "getFreeCoinsByVideos", "getFreeBooster", "forcePreloadAllAds"}));
}

TEST_F(GameUtilsTest, OnlyAnAnswerOfOneUnlocksEveryStage) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (auto [answer, unlocked] : cases) {
        host->setUnlockAllStageAnswer(answer);
        EXPECT_EQ(utils->unlockAllStage(), unlocked) << answer;
    }
}

TEST_F(GameUtilsTest, CallbacksGoToTheCurrentListenerOnly) {
    utils->onCoinBunus(1000);  // nobody registered: ignored
    Listener lobby;
    Listener stage;
    utils->setGameListener(&lobby);
    utils->onCoinBunus(1000);
    utils->setGameListener(&stage);
    utils->onBoosterBonus(-20);
    utils->onShowAdsFinished();
    EXPECT_EQ(lobby.events, std::vector<std::string>{"coins 1000"});
    EXPECT_EQ(stage.events, (std::vector<std::string>{"boosters -20", "adsFinished"}));
}

TEST_F(GameUtilsTest, ADestroyedListenerIsForgotten) {
    Listener survivor;
    {
        Listener gone;
        utils->setGameListener(&gone);
    }
    EXPECT_EQ(utils->getGameListener(), nullptr);
    utils->onCoinBunus(5);  // must not reach the destroyed screen

    utils->setGameListener(&survivor);
    { Listener other; }  // another listener's end leaves the registration alone
    EXPECT_EQ(utils->getGameListener(), &survivor);
}

TEST_F(GameUtilsTest, TheDesktopHostFinishesEveryAdvertAtOnce) {
    auto desktop = std::make_unique<DesktopHost>();
    DesktopHost* d = desktop.get();
    utils->setHostApplication(std::move(desktop));
    Listener stage;
    utils->setGameListener(&stage);
    EXPECT_FALSE(utils->unlockAllStage());
    utils->showAdsEverySpin(0, 0);
    EXPECT_EQ(stage.events, std::vector<std::string>{"adsFinished"});

    std::vector<std::function<void()>> posted;
    d->setPoster([&posted](std::function<void()> fn) { posted.push_back(std::move(fn)); });
    utils->showAdsEverySpin(1, 1);
    EXPECT_EQ(stage.events.size(), 1u) << "posted, not called inside the spin's code";
    ASSERT_EQ(posted.size(), 1u);
    posted[0]();
    EXPECT_EQ(stage.events.size(), 2u);
}

}  // namespace
