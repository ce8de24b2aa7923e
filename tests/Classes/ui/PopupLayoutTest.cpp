// Every pop-up as the game builds it, on the shipped pictures: each button the player can see
// lies on one of the pop-up's plates and inside the design area. A close button may sit on a
// plate's rim, so only its centre has to lie on the plate.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ResourcePaths.h"
#include "bonus/BonusWinLayer.h"
#include "bonus/BoosterWonLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "bonus/FreeSpinWonLayer.h"
#include "bonus/LevelComplete.h"
#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "lobby/DailyBonusLayer.h"
#include "meta/LimitRateLayer.h"
#include "meta/NoBoosterLayer.h"
#include "meta/NoMoneyLayer.h"
#include "meta/SettingLayer.h"
#include "ui/BaseLayer.h"
#include "ui/PopupLayer.h"

namespace {

// SetUp gives this size to the director and the test builds its design box from it, so positions
// and limits are measured in the same points.
constexpr float kDesignWidth = 568.0f;
constexpr float kDesignHeight = 320.0f;

// Edges in design points, with l <= r and b <= t when built by onScreen. Both checks count the
// edge itself as inside, so a button flush with its plate passes, and there is no tolerance beyond
// that.
struct Box {
    float l = 0, b = 0, r = 0, t = 0;
    bool contains(const Box& o) const { return o.l >= l && o.r <= r && o.b >= b && o.t <= t; }
    // The looser check: a button from x 100 to 130 has its centre at 115, so a plate ending at 120
    // accepts it here, while contains refuses it because 130 > 120.
    bool containsCentreOf(const Box& o) const {
        const float x = (o.l + o.r) / 2, y = (o.b + o.t) / 2;
        return x >= l && x <= r && y >= b && y <= t;
    }
};

// Where a node's content lies on the screen.
Box onScreen(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Two opposite corners are enough for a node that is moved, scaled or mirrored. Mirroring
    // swaps them, which is why the result takes the smaller and larger value on each axis: corners
    // at x 300 and 200 give l = 200, r = 300.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 c = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The picture's name without its folder and its "-hd.png" ending.
std::string pictureName(const engine::Sprite* sprite) {
    if (sprite->getTexture() == nullptr) {
        return "";
    }
    std::string name = sprite->getTexture()->getPath();
    // With no slash, find_last_of gives npos and npos + 1 wraps to 0, so the whole name is kept.
    // In the same way a name without "-hd.png" comes back with its ending: "a/BG_setting-hd.png"
    // gives "BG_setting", "a/x.png" gives "x.png".
    name = name.substr(name.find_last_of('/') + 1);
    return name.substr(0, name.find("-hd.png"));
}

struct Found {
    std::vector<Box> plates;
    std::vector<std::pair<std::string, Box>> buttons;  // name, where
};

// The plates (sprites showing one of the named pictures) and the named menu buttons that show.
void collect(const engine::Node* node, const std::vector<std::string>& plates, Found& out) {
    for (const engine::Node* child : node->getChildren()) {
        // Skipping here leaves out the whole subtree, so a visible button inside a hidden parent
        // is not collected. The node first passed in is not itself tested.
        if (!child->isVisible()) {
            continue;
        }
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
            if (std::find(plates.begin(), plates.end(), pictureName(sprite)) != plates.end()) {
                out.plates.push_back(onScreen(sprite));
            }
        }
        if (const auto* item = dynamic_cast<const engine::MenuItem*>(child)) {
            // An item without a name is passed over and so never checked; the name is also what
            // picks the close-button rule and labels a failure.
            if (!item->getName().empty()) {
                out.buttons.emplace_back(item->getName(), onScreen(item));
            }
        }
        collect(child, plates, out);
    }
}

struct PopUp {
    const char* name;
    // A function rather than a ready layer, so each pop-up is built only when its turn comes,
    // after the one before it has left the scene.
    std::function<BaseLayer*()> create;
    std::vector<std::string> plates;  // the pictures its buttons stand on
};

// Gives each test a running, empty scene at the design size, with the null backend and resources
// read from the source tree.
class PopupLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Leftovers of an earlier test go first: the director is reset and the pool drained before
        // the new backend is attached.
        director()->reset();
        engine::AutoreleasePool::drain();
        director()->setBackend(&m_backend);
        director()->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                            engine::ResolutionPolicy::ExactFit);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setResourceRoot(QUORREL_SOURCE_DIR);
        engine::FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());
        resetGameGlobals();
        // Set after resetGameGlobals, so the reset cannot overwrite the layout scales the pop-ups
        // are to be built with.
        g_rX = kLayoutScaleX;
        g_rY = kLayoutScaleY;
        m_scene = engine::Scene::create();
        director()->runWithScene(m_scene.get());
        // A frame of zero seconds lets the director take up the scene without moving any time
        // forward.
        director()->stepFrame(0.0f);
    }
    void TearDown() override {
        // The director lets go while m_backend, whose address it was given, still exists; m_scene
        // keeps its own reference until the pool has been drained.
        director()->reset();
        engine::AutoreleasePool::drain();
        m_scene.reset();
        engine::FileUtils::destroyInstance();
        resetGameGlobals();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    engine::RefPtr<engine::Scene> m_scene;

  private:
    engine::NullBackend m_backend;
};

TEST_F(PopupLayoutTest, EveryButtonLiesOnItsPlateAndInsideTheDesignArea) {
    // A button needs to fit just one of the plates listed for its pop-up, so a longer list makes
    // the check looser.
    const PopUp popUps[] = {
        {"FreeSpinWonLayer", [] { return FreeSpinWonLayer::create(); }, {"Bg_FreeSpin"}},
        {"BoosterWonLayer", [] { return BoosterWonLayer::create(); }, {"BG_freeboosters"}},
        {"BonusWinLayer", [] { return BonusWinLayer::create(); }, {"BG_totalbonus"}},
        {"LevelComplete", [] { return LevelComplete::create(); }, {"BG_Levelup"}},
        {"DailyBonusLayer", [] { return DailyBonusLayer::create(); }, {"bg_bonus"}},
        {"NoMoneyLayer", [] { return NoMoneyLayer::create(); }, {"BG_nomoney"}},
        {"NoBoosterLayer", [] { return NoBoosterLayer::create(); }, {"BG_booster"}},
        {"SettingLayer", [] { return SettingLayer::create(); }, {"BG_setting"}},
        {"LimitRateLayer", [] { return LimitRateLayer::create(); }, {"bg_popup_rate"}},
        {"DoubleUpLayer",
         [] { return DoubleUpLayer::create(100.0f); },
         // The mode toggles stand on the backdrop, just above the bottom panel.
         {"bg_youwin", "bg_bot_panel", "top_banner", "doubleup_bg"}},
    };
    const Box design{0, 0, kDesignWidth, kDesignHeight};
    for (const PopUp& p : popUps) {
        BaseLayer* layer = p.create();
        // A failed creation ends the whole test here, whereas the EXPECT checks below report and
        // go on to the next button or pop-up.
        ASSERT_NE(layer, nullptr) << p.name;
        // Added to the running scene before measuring, because onScreen asks for world positions.
        m_scene->addChild(layer);
        Found found;
        collect(layer, p.plates, found);
        if (const auto* popup = dynamic_cast<const PopupLayer*>(layer)) {
            for (const PopupLayer::Button& zone : popup->getButtons()) {
                // Zones that have a menu item are left to collect, which walks the menu items;
                // adding them here as well would check them twice.
                if (zone.item == nullptr && zone.node->isVisible()) {
                    found.buttons.emplace_back(zone.name, onScreen(zone.node));  // a touch zone
                }
            }
        }
        // Without these two checks a pop-up that shows no buttons would pass, as the loop below
        // would have nothing to look at.
        EXPECT_FALSE(found.plates.empty()) << p.name << " shows none of its plates";
        EXPECT_FALSE(found.buttons.empty()) << p.name << " shows no button";
        for (const auto& shown : found.buttons) {
            const std::string& name = shown.first;
            const Box& button = shown.second;
            // onScreen never gives r < l, so this fails exactly when the button has no width.
            EXPECT_GT(button.r, button.l) << p.name << "." << name << " has no picture";
            // True only when the name starts with "close": "closeTop" would match, "btn_close"
            // would not.
            const bool onRim = name.rfind("close", 0) == 0;
            const bool onPlate =
                std::any_of(found.plates.begin(), found.plates.end(), [&](const Box& plate) {
                    // The whole button must fit one single plate; lying across two adjoining
                    // plates does not count.
                    return onRim ? plate.containsCentreOf(button) : plate.contains(button);
                });
            EXPECT_TRUE(onPlate) << p.name << "." << name << " at (" << button.l << ", " << button.b
                                 << ")-(" << button.r << ", " << button.t << ")";
            EXPECT_TRUE(onRim ? design.containsCentreOf(button) : design.contains(button))
                << p.name << "." << name << " leaves the design area";
        }
        layer->removeFromParent();
    }
}

}  // namespace
