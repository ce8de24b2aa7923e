// The stage's menus and the meta pop-ups it hosts: home back to the lobby, the host buttons,
// the paytable and its pages, the stores and the settings screen, and the daily-gift check on
// entering a machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/lobby/LobbyFixture.h"
#include "coregame/CustomScrollLayer.h"
#include "data/GameGlobals.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/WindowQueue.h"
#include "meta/BoosterStoreLayer.h"
#include "meta/CoinStoreLayer.h"
#include "meta/SettingLayer.h"
#include "stage/BaseStage.h"
#include "stage/InfoScreenLayer.h"
#include "stage/RoundWindows.h"

namespace {

// Drives the machine's stage through its button handlers and pop-up requests and checks what each
// leaves behind: the page state, the child nodes, the host calls and the saved profile. openStage
// picks the machine through g_nGameStage before it builds the scene, and the tests then call
// handlers on the returned stage directly, stepping frames only where a slide, a scene change or a
// spin needs time. Values read before the first step are therefore starting values, such as a
// screen's position before it slides.
class StageMenusTest : public LobbyFixture {
  protected:
    BaseStage* openStage(int stage = 0) {
        g_nGameStage = stage;
        director()->runWithScene(BaseStage::scene());
        // Drops the calls recorded while the stage was opening, so a test can compare the whole
        // list with what its own presses caused.
        host->clearCalls();
        return BaseStage::instance();
    }
    bool hostWasAsked(const std::string& call) const {
        const std::vector<std::string>& calls = host->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // Counts direct children only, and a class derived from T counts too. Deeper descendants are
    // not searched.
    template <class T>
    static int childrenOf(const engine::Node* parent) {
        int n = 0;
        for (const engine::Node* child : parent->getChildren()) {
            n += dynamic_cast<const T*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
    // Runs the spin button's request and checks the reels turn. The spin stops on a window
    // that wins nothing, so no feature pop-up holds the stage afterwards.
    static void spin(BaseStage* stage) {
        // Static because the feed is given its address: the queue has to outlive this call, as the
        // reels are still turning when it returns.
        static slotmath::WindowQueue forced;
        RoundWindows::setFeed(&forced);
        // Rows of five, top first: 0 1 2 3 4, then 5 6 7 0 1, then 2 3 4 5 6. No row holds a
        // symbol twice.
        forced.push({0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6});
        stage->onSpin(0.0f);
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(stage->isSpinning());
    }
};

TEST_F(StageMenusTest, HomeLeavesAtOnceEvenDuringASpinWhoseStakeIsAlreadySaved) {
    BaseStage* stage = openStage();
    ASSERT_NE(stage, nullptr);
    const double before = g_rMyBalance;
    spin(stage);
    // No frame has run since the balance was noted, so the difference is exactly the stake taken
    // at the start of the spin.
    const double staked = before - g_rMyBalance;
    EXPECT_GT(staked, 0.0);
    // Despite its name this handler leads home to the lobby; the settings screen is opened through
    // openPopup.
    stage->onSetting(nullptr);
    EXPECT_TRUE(hostWasAsked("showChartBoost"));
    EXPECT_NE(BaseStage::instance(), nullptr) << "the stage stays until the next frame";
    frames(1);
    EXPECT_EQ(g_nPageState, 2);
    EXPECT_EQ(BaseStage::instance(), nullptr);
    ASSERT_NE(StageSelectLayer::instance(), nullptr);
    // The lobby has to take over as listener, since the stage that is now gone can no longer
    // answer the host.
    EXPECT_EQ(GameUtils::getInstance()->getGameListener(), StageSelectLayer::instance());
    EXPECT_DOUBLE_EQ(AppSettings::getBalance(), before - staked);
}

TEST_F(StageMenusTest, TheFreeButtonsOnlyAskTheHostWhateverTheReelsDo) {
    BaseStage* stage = openStage();
    spin(stage);
    stage->onFreeCoins(nullptr);
    stage->onFreeBooster(nullptr);
    stage->onGetFreeCoins(nullptr);
    // Compares the full list, so an extra call, a missing one or another order fails as well.
    EXPECT_EQ(host->calls(),
              (std::vector<std::string>{"getFreeCoins", "getFreeBooster", "getFreeCoinsByVideos"}));
    EXPECT_TRUE(stage->isSpinning());
}

TEST_F(StageMenusTest, ThePaytableOpensOnceOnAnIdleStageSlidesDownAndClosesAtOnce) {
    BaseStage* stage = openStage();
    spin(stage);
    stage->onInfo(nullptr);
    EXPECT_EQ(stage->popups().get<InfoScreenLayer>(PopupKind::Paytable), nullptr)
        << "refused while the reels turn";
    // Ten seconds at 60 frames a second, for the spin to end; the next line stops the test if the
    // stage is not idle by then.
    frames(600);
    ASSERT_TRUE(stage->isContinueProcess());

    stage->onInfo(nullptr);
    stage->onInfo(nullptr);
    EXPECT_EQ(childrenOf<InfoScreenLayer>(stage), 1) << "pressed twice, one screen";
    InfoScreenLayer* paytable = stage->popups().get<InfoScreenLayer>(PopupKind::Paytable);
    ASSERT_NE(paytable, nullptr);
    EXPECT_EQ(InfoScreenLayer::instance(), paytable);
    EXPECT_EQ(paytable->getLocalZOrder(), 9);
    // Read before any frame has run: the slide starts at 320 and moves down towards 0.
    EXPECT_FLOAT_EQ(paytable->getPositionY(), 320.0f);
    EXPECT_EQ(g_nPageState, 4);
    EXPECT_FALSE(stage->isContinueProcess()) << "no spin while it is up";
    stage->onSpin(0.0f);
    EXPECT_FALSE(stage->isSpinning());

    frames(6);  // 0.1 s into the 0.2 s slide
    EXPECT_GT(paytable->getPositionY(), 0.0f);
    // Closing takes the screen off its parent, which may drop the last reference; this one keeps
    // it valid for the getParent check.
    engine::RefPtr<InfoScreenLayer> keep(paytable);
    paytable->getCloseButton()->activate();
    EXPECT_EQ(paytable->getParent(), nullptr) << "closed at once, mid-slide";
    EXPECT_EQ(stage->popups().get<InfoScreenLayer>(PopupKind::Paytable), nullptr);
    EXPECT_TRUE(stage->isContinueProcess());
}

TEST_F(StageMenusTest, ThePaytablePlacesTheMachinesSymbolsAndTurnsToItsPaylines) {
    BaseStage* stage = openStage(3);
    stage->onInfo(nullptr);
    InfoScreenLayer* paytable = stage->popups().get<InfoScreenLayer>(PopupKind::Paytable);
    ASSERT_NE(paytable, nullptr);
    // 15 frames are 0.25 s, past the 0.2 s slide, so the positions below are the resting ones.
    frames(15);
    const struct {
        int symbol;
        float scale;
        float x;
        float y;
    } places[] = {{0, 0.5f, 103, 107},  {3, 0.5f, 245, 107}, {4, 0.5f, 103, 220},
                  {7, 0.5f, 245, 220},  {8, 0.7f, 452, 215}, {9, 0.7f, 307, 215},
                  {10, 0.7f, 382, 215}, {11, 0.7f, 307, 60}};
    for (const auto& p : places) {
        const engine::Sprite* picture = paytable->getSymbolPicture(p.symbol);
        ASSERT_NE(picture, nullptr) << p.symbol;
        EXPECT_FLOAT_EQ(picture->getScale(), p.scale) << p.symbol;
        // Converting the anchor point to world space gives the place on the screen, however the
        // picture is nested in the paytable.
        EXPECT_EQ(picture->convertToWorldSpace(picture->getAnchorPointInPoints()),
                  engine::Vec2(p.x, p.y))
            << p.symbol;
        EXPECT_NE(picture->getTexture(), nullptr) << "the machine's picture exists: " << p.symbol;
    }
    EXPECT_EQ(paytable->getPaylineCount(), stage->stake().maxLines());

    EXPECT_EQ(paytable->getCurrentPage(), 0u);
    paytable->onPrevPage(nullptr);
    EXPECT_EQ(paytable->getCurrentPage(), 0u) << "nothing before the first page";
    // Pages count from 0 and there are two, so the second press must change nothing.
    paytable->onNextPage(nullptr);
    paytable->onNextPage(nullptr);
    frames(30);
    EXPECT_EQ(paytable->getCurrentPage(), 1u) << "nothing after the last";
    // Page 1 is shown by moving the pager one page, 568 points, to the left.
    EXPECT_FLOAT_EQ(paytable->getPager()->getPositionX(), -568.0f);
    paytable->onPrevPage(nullptr);
    EXPECT_EQ(paytable->getCurrentPage(), 0u);
}

TEST_F(StageMenusTest, AStoreSlidesInOnceAndItsCloseHandsBackToTheStage) {
    BaseStage* stage = openStage();
    // Set to another value first, so the 3 expected below can only come from opening the store.
    g_nPageState = 4;
    stage->openPopup(slotmath::Popup::CoinStore);
    stage->openPopup(slotmath::Popup::CoinStore);
    EXPECT_EQ(childrenOf<CoinStoreLayer>(stage), 1) << "a second request does nothing";
    EXPECT_EQ(g_nPageState, 3);
    EXPECT_FALSE(stage->isContinueProcess());
    CoinStoreLayer* store = nullptr;
    for (engine::Node* child : stage->getChildren()) {
        // Keeps the first match and passes over the rest.
        store = store != nullptr ? store : dynamic_cast<CoinStoreLayer*>(child);
    }
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getLocalZOrder(), 9);
    EXPECT_FLOAT_EQ(store->getPositionY(), 301.0f);
    frames(15);
    EXPECT_FLOAT_EQ(store->getPositionY(), 0.0f);
    engine::RefPtr<CoinStoreLayer> keep(store);
    store->onClose(nullptr);
    EXPECT_EQ(store->getParent(), nullptr);
    EXPECT_TRUE(stage->isContinueProcess());
}

TEST_F(StageMenusTest, SettingsOnTheStageRefuseTheBoosterStoreAndCloseBackToTheStage) {
    BaseStage* stage = openStage();
    stage->openPopup(slotmath::Popup::Settings);
    EXPECT_EQ(childrenOf<SettingLayer>(stage), 1);
    SettingLayer* settings = nullptr;
    for (engine::Node* child : stage->getChildren()) {
        settings = settings != nullptr ? settings : dynamic_cast<SettingLayer*>(child);
    }
    ASSERT_NE(settings, nullptr);
    // Drawn over the shade that is shown with it.
    const auto& children = stage->getChildren();
    EXPECT_TRUE(stage->hud().getMask()->isVisible());
    // Compares places in the child list, where a later child of equal order is drawn on top. A
    // shade missing from the list would give end(), and the check would fail.
    EXPECT_GT(std::find(children.begin(), children.end(), settings),
              std::find(children.begin(), children.end(), stage->hud().getMask()));
    EXPECT_FLOAT_EQ(settings->getScale(), 0.7f);
    stage->openPopup(slotmath::Popup::BoosterStore);
    EXPECT_EQ(childrenOf<BoosterStoreLayer>(stage), 0) << "one screen over the stage at a time";

    engine::RefPtr<SettingLayer> keep(settings);
    settings->getCloseButton()->activate();
    EXPECT_EQ(settings->getParent(), nullptr) << "its close took it away";
    EXPECT_TRUE(stage->isContinueProcess());
    // The same request that was refused above now succeeds, which shows that the open settings
    // screen was the reason.
    stage->openPopup(slotmath::Popup::BoosterStore);
    EXPECT_EQ(childrenOf<BoosterStoreLayer>(stage), 1);
}

TEST_F(StageMenusTest, EnteringAMachineRunsTheDailyGiftCheck) {
    // The profile must start with no gift year stored; otherwise the values below would not prove
    // that opening the machine wrote them.
    ASSERT_EQ(AppSettings::getYear(), -1);
    openStage();
    EXPECT_TRUE(g_fDailyBonusDue) << "the next lobby shows it";
    EXPECT_EQ(AppSettings::getYear(), 2026);
    EXPECT_EQ(AppSettings::getDailyBonusInfo(), 1);
}

}  // namespace
