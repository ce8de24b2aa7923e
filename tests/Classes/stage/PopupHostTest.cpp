// The pop-up host: one mechanism for every kind a screen hosts. Each kind arrives at its own
// z-order in its own way with its shade, takes the owner's buttons while it is up and gives
// them back when it goes (unless it is defined not to); a second show or remove does nothing;
// a kept kind is hidden and shown again, never made twice; the close handler it installs is
// the kind's closing operation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "engine/scene/Node.h"
#include "stage/PopupHost.h"
#include "ui/PopupLayer.h"

namespace {

using Entrance = PopupHost::Entrance;
using Shade = PopupHost::Shade;

class TestPopup : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(TestPopup)
    const char* className() const override { return "TestPopup"; }
};

class PopupHostTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        owner = engine::Node::create();
        PopupHost::Hooks hooks;
        hooks.setButtonsEnabled = [this](bool on) {
            calls.push_back(on ? "buttons on" : "buttons off");
        };
        hooks.setShade = [this](Shade shade, bool on) {
            calls.push_back(std::string(shade == Shade::Mask ? "mask" : "dim") +
                            (on ? " on" : " off"));
        };
        host = std::make_unique<PopupHost>(*owner, hooks);
    }
    void TearDown() override {
        host.reset();
        owner.reset();
        GameTest::TearDown();
    }
    bool isChild(engine::Node* node) const { return node->getParent() == owner.get(); }

    engine::RefPtr<engine::Node> owner;
    std::unique_ptr<PopupHost> host;
    std::vector<std::string> calls;
};

TEST_F(PopupHostTest, EachKindComesAndGoesByItsPlacement) {
    struct Case {
        const char* name;
        PopupHost::Placement placement;
        bool popupLayer;  // Drop and Scale also take plain nodes
        std::vector<std::string> onShow;
        std::vector<std::string> onRemove;
        float scaleAtShow;
    };
    const Case cases[] = {
        {"grow with the mask",
         {15, Entrance::Grow, Shade::Mask},
         true,
         {"mask on", "buttons off"},
         {"mask off", "buttons on"},
         0.7f},
        {"grow from a given scale",
         {16, Entrance::Grow, Shade::None, true, 0.5f, 0.7f},
         true,
         {"buttons off"},
         {"buttons on"},
         0.5f},
        {"keeps the buttons off",
         {9, Entrance::Grow, Shade::None, false},
         true,
         {"buttons off"},
         {},
         0.7f},
        {"slide down",
         {9, Entrance::SlideDown, Shade::None},
         true,
         {"buttons off"},
         {"buttons on"},
         1.0f},
        {"drop from the top",
         {9, Entrance::Drop, Shade::None},
         false,
         {"buttons off"},
         {"buttons on"},
         1.0f},
        {"scale with the mask",
         {15, Entrance::Scale, Shade::Mask},
         false,
         {"mask on", "buttons off"},
         {"mask off", "buttons on"},
         0.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        host->define(PopupKind::BigWin, c.placement, nullptr);
        engine::Node* popup = c.popupLayer ? TestPopup::create() : engine::Node::create();
        EXPECT_TRUE(host->show(PopupKind::BigWin, popup));
        EXPECT_TRUE(isChild(popup));
        EXPECT_EQ(popup->getLocalZOrder(), c.placement.z);
        EXPECT_FLOAT_EQ(popup->getScale(), c.scaleAtShow);
        EXPECT_EQ(calls, c.onShow);
        EXPECT_TRUE(host->isShown(PopupKind::BigWin));
        EXPECT_EQ(host->get(PopupKind::BigWin), popup);

        calls.clear();
        engine::Node* second = engine::Node::create();
        EXPECT_FALSE(host->show(PopupKind::BigWin, second)) << "one of a kind at a time";
        EXPECT_EQ(second->getParent(), nullptr);
        EXPECT_EQ(host->get(PopupKind::BigWin), popup);
        EXPECT_TRUE(calls.empty());

        engine::RefPtr<engine::Node> held(popup);
        EXPECT_TRUE(host->remove(PopupKind::BigWin));
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(calls, c.onRemove);
        EXPECT_EQ(host->get(PopupKind::BigWin), nullptr);

        calls.clear();
        EXPECT_FALSE(host->remove(PopupKind::BigWin)) << "a second close carries nothing on";
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(PopupHostTest, KindsAreIndependent) {
    host->define(PopupKind::NoMoney, {15, Entrance::Grow, Shade::None}, nullptr);
    host->define(PopupKind::CoinStore, {9, Entrance::SlideDown, Shade::None}, nullptr);
    TestPopup* prompt = TestPopup::create();
    TestPopup* store = TestPopup::create();
    EXPECT_TRUE(host->show(PopupKind::NoMoney, prompt));
    EXPECT_TRUE(host->show(PopupKind::CoinStore, store));
    EXPECT_TRUE(host->remove(PopupKind::NoMoney));
    EXPECT_FALSE(host->isShown(PopupKind::NoMoney));
    EXPECT_TRUE(host->isShown(PopupKind::CoinStore));
    EXPECT_TRUE(isChild(store));
}

TEST_F(PopupHostTest, AKeptKindIsHiddenAndShownAgainNeverMadeTwice) {
    host->define(PopupKind::RatePrompt, {15, Entrance::Kept, Shade::Dim, true, 0.5f, 0.7f},
                 nullptr);
    TestPopup* prompt = TestPopup::create();
    ASSERT_TRUE(host->show(PopupKind::RatePrompt, prompt));
    EXPECT_TRUE(isChild(prompt));
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"dim on", "buttons off"}));

    calls.clear();
    ASSERT_TRUE(host->remove(PopupKind::RatePrompt));
    EXPECT_TRUE(isChild(prompt)) << "kept for the next showing";
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(host->get(PopupKind::RatePrompt), prompt);
    EXPECT_EQ(calls, (std::vector<std::string>{"dim off", "buttons on"}));

    EXPECT_FALSE(host->show(PopupKind::RatePrompt, TestPopup::create()));
    ASSERT_TRUE(host->show(PopupKind::RatePrompt, prompt));
    EXPECT_TRUE(prompt->isVisible());
    int children = 0;
    for (engine::Node* child : owner->getChildren()) {
        children += child == prompt ? 1 : 0;
    }
    EXPECT_EQ(children, 1);
}

TEST_F(PopupHostTest, TheCloseHandlerIsTheKindsClosingOperation) {
    int closes = 0;
    host->define(PopupKind::LevelUp, {16, Entrance::Grow, Shade::Mask}, [this, &closes] {
        ++closes;
        host->remove(PopupKind::LevelUp);
    });
    TestPopup* popup = TestPopup::create();
    engine::RefPtr<engine::Node> held(popup);
    ASSERT_TRUE(host->show(PopupKind::LevelUp, popup));
    EXPECT_TRUE(popup->closeByBackKey());
    EXPECT_FALSE(popup->closeByBackKey()) << "answered once per showing";
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(host->isShown(PopupKind::LevelUp));
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST_F(PopupHostTest, NothingToShowIsRefused) {
    host->define(PopupKind::Paytable, {9, Entrance::Drop, Shade::None}, nullptr);
    EXPECT_FALSE(host->show(PopupKind::Paytable, nullptr));
    EXPECT_FALSE(host->isShown(PopupKind::Paytable));
    EXPECT_TRUE(calls.empty()) << "the buttons stay as they were";
}

}  // namespace
