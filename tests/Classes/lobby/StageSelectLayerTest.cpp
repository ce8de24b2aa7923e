// The lobby: the unlock pass, the page it opens on, the balance easing, the collect bonus and
// its countdown, entering a machine, the host's grants and the pop-ups it hosts.

#include "lobby/StageSelectLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/lobby/LobbyFixture.h"
#include "coregame/CustomScrollLayer.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/StageLayer.h"
#include "meta/SettingLayer.h"
#include "stage/BaseStage.h"

namespace {

// Lobby tests with the daily gift out of the way, so that its pop-up does not turn up while frames
// are stepped.
class LobbyTest : public LobbyFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first: it provides the clock and the default settings, and
        // the date written below goes on top of them.
        LobbyFixture::SetUp();
        // No gift in these tests unless one asks: today has been checked already.
        const std::tm today = clock->localTime(clock->now());
        AppSettings::setDailyDateInfo(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
        AppSettings::setDailyBonusInfo(1);
    }
    // Lists stage numbers, which count from 1, in tile order, so the expected vectors depend on
    // that order too.
    static std::vector<int> unlockedTiles(const StageSelectLayer* lobby) {
        std::vector<int> numbers;
        for (const StageLayer* tile : lobby->getTiles()) {
            if (!tile->isLocked()) {
                numbers.push_back(tile->getStageNumber());
            }
        }
        return numbers;
    }
};

TEST_F(LobbyTest, BuildingTheLobbyUnlocksTheMachinesTheLevelHasReached) {
    const struct {
        int level;
        std::vector<int> unlocked;
    } cases[] = {{1, {1}}, {4, {1, 2}}, {5, {1, 2, 3}}, {13, {1, 2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        // Unlock flags are saved and outlive a lobby, so every case starts from an empty profile;
        // otherwise the tiles of a higher level would carry over.
        writeProfile({});
        g_nLevel = c.level;
        StageSelectLayer* lobby = openLobby();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(unlockedTiles(lobby), c.unlocked) << "level " << c.level;
        // A locked machine has no saved flag at all: the entry reads as empty, not as "0".
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(raw("stage" + std::to_string(i + 1)),
                      i < static_cast<int>(c.unlocked.size()) ? "1" : "")
                << "level " << c.level;
        }
        director()->reset();
    }
    // A flag once set stays: a lower level later does not lock the machine again.
    writeProfile({});
    // The first lobby saves the flags for level 5; the second is built at level 1 and has to take
    // machines 2 and 3 from those flags alone.
    g_nLevel = 5;
    openLobby();
    director()->reset();
    g_nLevel = 1;
    EXPECT_EQ(unlockedTiles(openLobby()), (std::vector<int>{1, 2, 3}));
}

TEST_F(LobbyTest, AHostThatReportsEverythingUnlockedOpensEveryTileOnlyWhenItAnswersOne) {
    // An answer of 2 must count as no, leaving just the machine that level 1 opens.
    host->setUnlockAllStageAnswer(2);
    EXPECT_EQ(unlockedTiles(openLobby()), (std::vector<int>{1}));
    director()->reset();
    host->setUnlockAllStageAnswer(1);
    EXPECT_EQ(unlockedTiles(openLobby()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LobbyTest, OpensOnTheMachineLastPlayedOrTheFirstPageForANumberOutOfRange) {
    // The saved machine number counts from 1 and the scroller's pages from 0, so 3 opens page 2.
    // The number 0 has no page: the scroller logs a refusal and stays on the first.
    g_nThemeSelectNum = 3;
    EXPECT_EQ(openLobby()->getScroller()->getCurrentScreen(), 2u);
    director()->reset();
    engine::LogCapture log;
    g_nThemeSelectNum = 0;
    EXPECT_EQ(openLobby()->getScroller()->getCurrentScreen(), 0u);
    bool refused = false;
    for (const std::string& line : log.lines()) {
        refused = refused || line.find("wrong page number, out of bounds.") != std::string::npos;
    }
    EXPECT_TRUE(refused);
}

TEST_F(LobbyTest, AHostGrantIsSavedAtOnceAndTheBalanceLabelRunsUpToIt) {
    g_rMyBalance = 1000.0;
    StageSelectLayer* lobby = openLobby();
    EXPECT_EQ(GameUtils::getInstance()->getGameListener(), lobby);
    EXPECT_EQ(lobby->getBalanceLabel()->getString(), "1000");
    GameUtils::getInstance()->onCoinBonus(1000);
    // The saved balance is already the full 2000 while the label has yet to move, so leaving the
    // lobby during the run loses nothing.
    EXPECT_EQ(raw("balance"), "2000.000000");
    frames(1);
    // Each frame covers a twentieth of what is left: 1000 / 20 = 50 gives 1050, then 950 / 20 =
    // 47.5 gives 1097.5. Steps like these never quite arrive; after some 200 frames about 0.03
    // would still be missing, hence the exact comparison with 2000 below.
    EXPECT_DOUBLE_EQ(lobby->getShownBalance(), 1050.0);
    frames(1);
    EXPECT_DOUBLE_EQ(lobby->getShownBalance(), 1097.5);
    frames(200);
    EXPECT_EQ(lobby->getShownBalance(), 2000.0) << "it snaps to the balance, not near it";
    EXPECT_EQ(lobby->getBalanceLabel()->getString(), "2000");

    GameUtils::getInstance()->onBoosterBonus(5);
    EXPECT_EQ(raw("booster"), "105");
    frames(1);
    EXPECT_EQ(lobby->getBoosterLabel()->getString(), "105");
}

TEST_F(LobbyTest, TheCollectButtonPaysOncePerPeriodAndTheCountdownTicksEverySecond) {
    // 3725 seconds are 1 * 3600 + 2 * 60 + 5, shown as 01:02:05.
    g_nBonusTimeSec = 3725;
    StageSelectLayer* lobby = openLobby();
    EXPECT_EQ(lobby->getTimerLabel()->getString(), "01:02:05");
    EXPECT_EQ(lobby->collectState(), "counting");
    seconds(1.0);
    EXPECT_EQ(lobby->getTimerLabel()->getString(), "01:02:04");

    // The lobby counts down the global itself, so changing it under an open lobby takes effect at
    // the next tick: 1 becomes 0 and the button replaces the timer.
    g_nBonusTimeSec = 1;
    g_rMyBalance = 500.0;
    seconds(1.0);
    EXPECT_EQ(lobby->collectState(), "available");
    EXPECT_FALSE(lobby->getTimerLabel()->isVisible());
    lobby->getCollectButton()->activate();
    EXPECT_DOUBLE_EQ(g_rMyBalance, 1500.0);
    EXPECT_EQ(raw("balance"), "1500.000000");
    // Payment and new countdown are saved together. If only the balance were written, a restart
    // could bring the old, finished countdown back and pay a second time.
    EXPECT_EQ(raw("bonusTime"), "3600") << "the new countdown is saved with the payment";
    EXPECT_FALSE(raw("currentTime").empty());
    EXPECT_EQ(lobby->collectState(), "counting") << "hidden at the tap";
    // No frame runs between the two taps, so the first must close the button by itself.
    lobby->getCollectButton()->activate();  // a second tap in the same frame
    EXPECT_DOUBLE_EQ(g_rMyBalance, 1500.0) << "pays once";
    seconds(1.0);
    EXPECT_EQ(lobby->collectState(), "counting");
    EXPECT_EQ(lobby->getTimerLabel()->getString(), "00:59:59");
}

TEST_F(LobbyTest, AnUnlockedTileOpensItsMachineAndALockedOneOrAPopUpStopsIt) {
    StageSelectLayer* lobby = openLobby();
    // Tiles are indexed from 0, so this is machine 2, which a new profile has not unlocked.
    lobby->getTiles()[1]->getButton()->activate();  // locked
    EXPECT_FALSE(director()->hasSceneChangePending());

    lobby->dispSettingLayer();
    lobby->getTiles()[0]->getButton()->activate();
    // Calls the handler directly as well, so the refusal is shown to hold in onStage and not just
    // in the tile's button.
    lobby->onStage(0);
    EXPECT_FALSE(director()->hasSceneChangePending()) << "settings are open";
    lobby->removeSettingLayer();

    // The flag alone blocks entry; no pop-up is built here. It has to be cleared again for the tap
    // below to go through.
    g_fDailyBonusDisp = true;
    lobby->onStage(0);
    EXPECT_FALSE(director()->hasSceneChangePending()) << "the daily gift is up";
    g_fDailyBonusDisp = false;

    // Drops the sounds of the earlier refused taps, so that the count below covers this one tap.
    audio().clear();
    lobby->getTiles()[0]->getButton()->activate();
    EXPECT_TRUE(director()->hasSceneChangePending());
    EXPECT_EQ(g_nGameStage, 0);
    // One tap stores two numberings of the same machine: g_nGameStage from 0 and g_nThemeSelectNum
    // from 1.
    EXPECT_EQ(g_nThemeSelectNum, 1);
    EXPECT_EQ(raw("themeIdx"), "1");
    int presses = 0;
    for (const std::string& call : audio().calls()) {
        presses += call.find("button_press.mp3") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(presses, 2) << "the tile's sound and onStage's";
    EXPECT_EQ(BaseStage::instance(), nullptr) << "the machine is built at the next frame";
    // This step swaps the scenes and destroys the lobby, so the lobby pointer must not be used
    // after it.
    frames(1);
    EXPECT_NE(BaseStage::instance(), nullptr);
    EXPECT_EQ(StageSelectLayer::instance(), nullptr) << "the lobby is gone";
}

TEST_F(LobbyTest, SettingsQuietTheLobbyUntilTheyClose) {
    // With no time left the collect button would be available, so the "disabled" below can come
    // only from the open settings.
    g_nBonusTimeSec = 0;
    StageSelectLayer* lobby = openLobby();
    lobby->dispSettingLayer();
    // Holds a reference of its own: the layer is still examined after the lobby has let go of it.
    engine::RefPtr<SettingLayer> settings(lobby->getSettingLayer());
    ASSERT_NE(settings.get(), nullptr);
    EXPECT_EQ(settings->getParent(), lobby);
    EXPECT_EQ(settings->getLocalZOrder(), StageSelectLayer::kSettingZ);
    // The layer opens at 0.7 and grows to full size within 0.2 seconds, which is 12 frames.
    EXPECT_FLOAT_EQ(settings->getScale(), 0.7f);
    seconds(0.2);
    EXPECT_FLOAT_EQ(settings->getScale(), 1.0f);
    EXPECT_TRUE(lobby->getMask()->isVisible());
    EXPECT_FALSE(lobby->getScroller()->isTouchEnabled());
    EXPECT_FALSE(lobby->getTiles()[0]->isTouchEnabled());
    EXPECT_EQ(lobby->collectState(), "disabled");

    settings->getCloseButton()->activate();
    EXPECT_EQ(lobby->getSettingLayer(), nullptr);
    EXPECT_EQ(settings->getParent(), nullptr);
    EXPECT_FALSE(lobby->getMask()->isVisible());
    EXPECT_TRUE(lobby->getScroller()->isTouchEnabled());
    EXPECT_TRUE(lobby->isTouchEnabled());
}

TEST_F(LobbyTest, TheTopBarShowsLevelExperienceAndABarFilledByTheLevelsShare) {
    g_nLevel = 2;
    // 4375.4 / 17500 is a quarter, plus a sliver that the tolerance absorbs. The score label adds
    // the 250 of level 1 and drops the fraction: 250 + 4375 = 4625.
    g_rSumTotalBet = 4375.4;  // a quarter of the 17500 level 2 needs
    StageSelectLayer* lobby = openLobby();
    EXPECT_EQ(lobby->getLevelLabel()->getString(), "2");
    EXPECT_EQ(lobby->getScoreLabel()->getString(), "4625") << "250 of level 1 + 4375";
    const engine::Sprite* fill = lobby->getLevelFill();
    ASSERT_NE(fill->getTexture(), nullptr);
    // The expected width starts from the texture's width cut to whole pixels, of which the visible
    // part is a quarter.
    const float full =
        static_cast<float>(static_cast<int>(fill->getTexture()->getContentSize().width));
    EXPECT_NEAR(fill->getTextureRect().size.width, full * 0.25f, 0.01f);
    // Searched rather than compared whole, because building the lobby makes other host calls too,
    // such as unlockAllStage.
    const std::vector<std::string>& calls = host->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "forcePreloadAllAds"), calls.end());
}

}  // namespace
