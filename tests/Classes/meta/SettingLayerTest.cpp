// The settings pop-up: the two switches (flag, profile and the music channel), the three host
// services, and where its close button hands back to.

#include "meta/SettingLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/lobby/LobbyFixture.h"
#include "data/GameGlobals.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"

namespace {

class SettingLayerTest : public LobbyFixture {};

TEST_F(SettingLayerTest, TheSwitchesFlipTheirFlagStoreItAndMusicFollowsAtOnce) {
    ASSERT_TRUE(g_fMusic);
    ASSERT_TRUE(g_fSound);
    StageSelectLayer* lobby = openLobby();
    lobby->dispSettingLayer();
    SettingLayer* settings = lobby->getSettingLayer();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getMusicToggle()->getSelectedIndex(), 0u) << "\"check02\" while on";

    // Drops whatever opening the lobby has played, so that the equality check below sees only what
    // the switch itself causes.
    audio().clear();
    settings->getMusicToggle()->activate();
    // Index 0 is the "on" picture and 1 the "off" one, so the index runs opposite to the flag.
    EXPECT_EQ(settings->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_FALSE(g_fMusic);
    EXPECT_EQ(raw("musicState"), "0");
    EXPECT_EQ(audio().calls(), std::vector<std::string>{"pauseMusic"});
    settings->getMusicToggle()->activate();
    EXPECT_TRUE(g_fMusic);
    EXPECT_EQ(raw("musicState"), "1");
    // Switching back on starts the lobby track with playMusic. Only the last call is compared
    // because the list still holds the earlier "pauseMusic".
    EXPECT_EQ(audio().calls().back(), "playMusic lobby_music.mp3 loop");

    settings->getSoundToggle()->activate();
    EXPECT_FALSE(g_fSound);
    EXPECT_EQ(raw("soundState"), "0");
    EXPECT_EQ(settings->getSoundToggle()->getSelectedIndex(), 1u);

    // A new pop-up shows the switches as they are.
    lobby->removeSettingLayer();
    // The new pop-up takes its indices from the current flags: sound was left off, so 1, and music
    // was turned back on, so 0. It is fetched from the lobby again because the old pointer belongs
    // to the removed layer.
    lobby->dispSettingLayer();
    EXPECT_EQ(lobby->getSettingLayer()->getSoundToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(lobby->getSettingLayer()->getMusicToggle()->getSelectedIndex(), 0u);
}

TEST_F(SettingLayerTest, TheServiceButtonsAskTheHost) {
    StageSelectLayer* lobby = openLobby();
    lobby->dispSettingLayer();
    SettingLayer* settings = lobby->getSettingLayer();
    // Clears calls made while the lobby and pop-up opened, so that the list below is exactly the
    // three presses in order.
    host->clearCalls();
    settings->getRateButton()->activate();
    settings->getFreeCoinsButton()->activate();
    settings->getMoreGamesButton()->activate();
    EXPECT_EQ(host->calls(),
              (std::vector<std::string>{"rateApp", "getFreeCoinsByVideos", "showMoreGame"}));
}

}  // namespace
