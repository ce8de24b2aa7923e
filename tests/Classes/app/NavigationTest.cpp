// The navigation seam: the lobby and a machine ask for each other only through the installed
// navigator, which the application owns.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Classes/lobby/LobbyFixture.h"
#include "app/AppDelegate.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "stage/BaseStage.h"
#include "ui/Navigator.h"

namespace {

// Writes requests down and changes no screen, so a test can see that the asking screen stays. The
// machine's number is read from g_nGameStage at the moment of the call, which shows whether the
// lobby had set it by then.
class RecordingNavigator : public Navigator {
  public:
    void showLobby() override { calls.push_back("lobby"); }
    void showMachine() override { calls.push_back("machine " + std::to_string(g_nGameStage)); }
    void visitStarted() override { calls.push_back("visit"); }
    std::vector<std::string> calls;
};

class NavigationTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Kept so that TearDown can put it back and a test can use the real navigator. The
        // recorder is installed before the test body opens a lobby, so the lobby's first "visit"
        // is caught.
        appNavigator = Navigator::installed();
        Navigator::install(&recorder);
    }
    void TearDown() override {
        // The recorder is a member of the fixture, so it must stop being the installed navigator
        // before the fixture goes away.
        Navigator::install(appNavigator);
        LobbyFixture::TearDown();
    }
    Navigator* appNavigator = nullptr;
    RecordingNavigator recorder;
};

TEST_F(NavigationTest, TheLobbyAndAMachineAskForEachOtherThroughTheNavigatorOnly) {
    StageSelectLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"visit"}) << "building the lobby";
    lobby->onStage(0);
    // Two frames leave time for a screen change put off to a later frame to show up, if there were
    // one.
    frames(2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"visit", "machine 0"}));
    EXPECT_EQ(StageSelectLayer::instance(), lobby) << "only the navigator changes screens";

    // Drops the lobby's entries, so the machine's own "visit" is checked alone.
    recorder.calls.clear();
    director()->runWithScene(BaseStage::scene());
    frames(1);
    BaseStage* stage = BaseStage::instance();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"visit"}) << "entering the machine";
    stage->onSetting(nullptr);  // home
    frames(2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"visit", "lobby"}));
    EXPECT_EQ(BaseStage::instance(), stage);
}

TEST_F(NavigationTest, WithNoNavigatorARequestIsLoggedAndTheScreenStays) {
    Navigator::install(nullptr);
    StageSelectLayer* lobby = openLobby();
    ASSERT_NE(lobby, nullptr);
    // Capturing starts once the lobby is open, so the messages checked below come from the
    // requests that follow.
    engine::LogCapture log;
    lobby->onStage(0);
    navigate::toLobby();
    navigate::visitStarted();
    frames(2);
    EXPECT_EQ(StageSelectLayer::instance(), lobby);
    EXPECT_EQ(BaseStage::instance(), nullptr);
    EXPECT_TRUE(log.contains("Navigator: a machine was asked for, but no application shows it"));
    EXPECT_TRUE(log.contains("Navigator: the lobby was asked for, but no application shows it"));
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(NavigationTest, TheApplicationsNavigatorBuildsTheScreenAskedForAtTheNextFrame) {
    Navigator::install(appNavigator);
    ASSERT_NE(appNavigator, nullptr) << "the AppDelegate installs its navigator";
    openLobby();
    g_nGameStage = 3;
    appNavigator->showMachine();
    // The request does not swap screens on the spot: the machine appears, and the lobby goes, with
    // the next frame.
    EXPECT_EQ(BaseStage::instance(), nullptr);
    frames(1);
    ASSERT_NE(BaseStage::instance(), nullptr);
    EXPECT_EQ(StageSelectLayer::instance(), nullptr);
    appNavigator->showLobby();
    frames(1);
    EXPECT_EQ(BaseStage::instance(), nullptr);
    EXPECT_NE(StageSelectLayer::instance(), nullptr);
}

// Navigator::install() takes a plain pointer and here gets the address of a local object. The
// navigator's end therefore has to clear the installed pointer, or it would be left dangling. The
// same is expected once an AppDelegate has come and gone. The earlier navigator is put back at the
// end.
TEST(NavigatorLifeTest, ANavigatorGoneOrAnApplicationEndedLeavesNoneInstalled) {
    Navigator* before = Navigator::installed();
    {
        RecordingNavigator passing;
        Navigator::install(&passing);
    }
    EXPECT_EQ(Navigator::installed(), nullptr);
    {
        AppDelegate app;
        EXPECT_NE(Navigator::installed(), nullptr);
    }
    EXPECT_EQ(Navigator::installed(), nullptr);
    Navigator::install(before);
}

}  // namespace
