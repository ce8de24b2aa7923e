/*
 * Checks the JSON text that gameStateJson() builds from the running scene, and the way
 * reportNumber() writes doubles into it. The tests assemble small scenes from BaseLayer
 * subclasses, or run the real stage, hand them to the director and then compare text: the opening
 * keys as a fixed prefix, the later ones as substrings. Layers contribute in two ways: named
 * buttons and labels are found in the node tree, while reportState() adds what a layer alone
 * knows. The last fixture test also installs the report as the engine's state provider and removes
 * it again.
 */
#include "app/GameStateReport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Classes/stage/GameTestSupport.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/backend/StateProvider.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "stage/BaseStage.h"
#include "ui/BaseLayer.h"

namespace {

using gametest::GameTest;

// A named 40 x 20 menu item centred on (x, y), in a menu at (0, 0).
engine::MenuItem* addItem(engine::Node* parent, const std::string& name, float x, float y) {
    engine::MenuItem* item = engine::MenuItem::create();
    item->setName(name);
    item->setContentSize(engine::Size(40, 20));
    item->setPosition(x, y);
    engine::Menu* menu = engine::Menu::create(item, nullptr);
    // With the menu at the origin, an item's position is also its position in the parent's space,
    // so a button added at (100, 50) is expected at x 100, y 50 in the report.
    menu->setPosition(0, 0);
    parent->addChild(menu);
    return item;
}

// Plays the screen itself, so its "mode" key is expected without a class name around it.
class TestScreen : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(TestScreen)
    void reportState(StateReport& report) const override { report.addString("mode", "demo"); }
};

// Plays an open pop-up. The keys it reports are expected inside an object named after its class,
// and its buttons with the class name and a dot in front.
class WheelPopup : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(WheelPopup)
    void reportState(StateReport& report) const override {
        report.addInt("spinStep", 3);
        // The layer passes itself as the button's node, so the reported point is the layer's own
        // centre: at (234, 130) with size 100 x 60 that is (284, 160). The last argument comes out
        // as "enabled": false.
        report.addButton("pointer", this, false);
    }
};

// Has no reportState() of its own, so what the report says about it comes from its child nodes.
class RatePopup : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(RatePopup)
};

// A part of a screen that happens to be a BaseLayer (a tile in a scroller).
class TileLayer : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(TileLayer)
};

class GameStateReportTest : public GameTest {};

TEST_F(GameStateReportTest, ScreensAndPopUpsReportTheirNamedButtonsLabelsAndKeys) {
    engine::Scene* scene = engine::Scene::create();
    TestScreen* screen = TestScreen::create();
    scene->addChild(screen);
    addItem(screen, "go", 100, 50);
    // Two items share one name, and the report has a single entry for it. The visible one has to
    // win, giving x 30 and not x 10.
    addItem(screen, "side1", 10, 10)->setVisible(false);  // an unlit variant, hidden
    addItem(screen, "side1", 30, 10);                     // its lit variant, shown
    engine::MenuItem* off = addItem(screen, "off", 200, 50);
    off->setEnabled(false);
    engine::Layer* scroller = engine::Layer::create();
    screen->addChild(scroller);
    // The tile sits inside a scroller, not directly on the screen. Although it is a BaseLayer it
    // must not count as a pop-up: "tile1" is expected without a prefix and TileLayer is absent
    // from "popups".
    TileLayer* tile = TileLayer::create();
    scroller->addChild(tile);
    addItem(tile, "tile1", 60, 200);
    engine::Label* title = engine::Label::createWithSystemFont("Hello", "", 12);
    title->setName("title");
    screen->addChild(title);

    // A hidden pop-up is left out of the "popups" list, yet its button is still reported, with
    // "visible": false.
    RatePopup* hidden = RatePopup::create();
    hidden->setVisible(false);
    screen->addChild(hidden, 15);
    addItem(hidden, "rate", 284, 100);
    WheelPopup* wheel = WheelPopup::create();
    wheel->setContentSize(engine::Size(100, 60));
    wheel->setPosition(234, 130);
    screen->addChild(wheel, 16);
    addItem(wheel, "spin", 50, 30);  // the pop-up's own space: (284, 160) on screen
    engine::Label* total = engine::Label::createWithSystemFont("250", "", 12);
    total->setName("total");
    wheel->addChild(total);
    director()->runWithScene(scene);

    const std::string json = gameStateJson();
    // rfind with position 0 can match only at the start, so a result of 0 means the text begins
    // with this prefix.
    EXPECT_EQ(json.rfind("{\"screen\": \"TestScreen\", \"popups\": [\"WheelPopup\"], ", 0), 0u)
        << json;
    for (const char* part :
         {"\"mode\": \"demo\"",
          "\"go\": {\"x\": 100, \"y\": 50, \"enabled\": true, \"visible\": true}",
          "\"side1\": {\"x\": 30, \"y\": 10, \"enabled\": true, \"visible\": true}",
          "\"tile1\": {\"x\": 60, \"y\": 200, \"enabled\": true, \"visible\": true}",
          "\"off\": {\"x\": 200, \"y\": 50, \"enabled\": false, \"visible\": true}",
          "\"RatePopup.rate\": {\"x\": 284, \"y\": 100, \"enabled\": true, \"visible\": false}",
          "\"WheelPopup.spin\": {\"x\": 284, \"y\": 160, \"enabled\": true, \"visible\": true}",
          "\"WheelPopup.pointer\": {\"x\": 284, \"y\": 160, \"enabled\": false, \"visible\": true}",
          "\"labels\": {\"title\": \"Hello\", \"WheelPopup.total\": \"250\"}",
          "\"WheelPopup\": {\"spinStep\": 3}"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }

    // The lookup by name must agree with the JSON, prefix included. The result is dereferenced
    // below, hence the ASSERT.
    const auto spin = findReportedButton("WheelPopup.spin");
    ASSERT_TRUE(spin);
    EXPECT_FLOAT_EQ(spin->x, 284.0f);
    EXPECT_FLOAT_EQ(spin->y, 160.0f);
    EXPECT_FALSE(findReportedButton("spin")) << "a pop-up's buttons carry its class name";
    EXPECT_FALSE(findReportedButton("RatePopup.rate")->visible);
}

TEST_F(GameStateReportTest, TheOpenMachineShowsItsWindowStakeAndQueuedWindows) {
    // The values are set before the stage is built, so that the scene starts out with them.
    g_rMyBalance = 1234.5;
    g_nLevel = 3;
    AppSettings::setBooster(7);  // the stage reads boosters and experience from the profile
    AppSettings::setSumTotalBets(42.0);
    director()->runWithScene(BaseStage::scene());
    BaseStage* stage = BaseStage::instance();
    ASSERT_NE(stage, nullptr);
    // One queued window is what makes "forcedQueued" come out as 1 below.
    forced.push(slotmath::Window{});

    // Builds the expected list from the live reels in cell order, in the report's own spacing, so
    // the test doesn't depend on which symbols the stage opened with.
    std::string window = "[";
    for (int cell = 0; cell < ReelSet::kCellCount; ++cell) {
        window += (cell == 0 ? "" : ", ") +
                  std::to_string(stage->reels().returnCellSymbol(cell)->getType());
    }
    window += "]";
    const std::string json = gameStateJson();
    // The text is already taken, so emptying the queue here leaves the expected count of 1 intact
    // and no queued window behind.
    forced.clear();
    EXPECT_EQ(json.rfind("{\"screen\": \"BaseStage\", \"popups\": [], \"balance\": 1234.5, "
                         "\"boosters\": 7, \"level\": 3, \"experience\": 42, \"stage\": 0, "
                         "\"forcedQueued\": 1, ",
                         0),
              0u)
        << json;
    EXPECT_NE(json.find("\"window\": " + window), std::string::npos) << json;
    EXPECT_NE(json.find("\"idle\": true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"spin\": {"), std::string::npos) << json;
}

TEST_F(GameStateReportTest, ASceneWithoutScreensIsNamedAndTheReportIsTheProvider) {
    director()->runWithScene(engine::Scene::create());
    const std::string json = gameStateJson();
    EXPECT_EQ(json.rfind("{\"screen\": \"Scene\", \"popups\": [], ", 0), 0u) << json;
    EXPECT_EQ(json.find("\"window\""), std::string::npos);

    registerGameStateReport();
    ASSERT_TRUE(static_cast<bool>(engine::getStateProvider()));
    // No frame runs between the two calls, so the provider must return exactly the same text.
    EXPECT_EQ(engine::getStateProvider()(), json);
    // The provider is installed engine-wide; an empty one takes it out again so it doesn't outlast
    // this test.
    engine::setStateProvider({});
}

}  // namespace

TEST(ReportNumber, ReadsBackAsTheGameHoldsItAndIsAlwaysJson) {
    struct Case {
        double value;
        const char* text;
    };
    // The digits have to grow with the value. 12.345678f widened to double carries extra digits,
    // and ten significant ones, 12.34567833, are enough to get the same float back. 12345678901.5
    // needs twelve, and 123456789012345 needs fifteen. Infinity and NaN become null because JSON
    // has no number for them.
    const Case cases[] = {
        {150.0, "150"},
        {2.5, "2.5"},
        {-0.25, "-0.25"},
        {static_cast<double>(12.345678f), "12.34567833"},  // a float's noise stays out
        {999999999.5, "999999999.5"},
        {12345678901.5, "12345678901.5"},  // ten digits would say 12345678900
        {1e15, "1e+15"},
        {123456789012345.0, "123456789012345"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reportNumber(c.value), c.text);
    }
}
