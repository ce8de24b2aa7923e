/*
 * Lets a test open a bonus pop-up with show(), drive it with frames(), seconds() and taps, and
 * read the outcome from calls. The show() overloads wire each pop-up's handlers before adding it
 * to the scene, so nothing it hands back from then on is missed. Handlers that close a pop-up go
 * through record(), which notes the call and then detaches the layer. Time moves only when a test
 * steps the director, so results depend on the number of frames run.
 */
#pragma once
// Shared set-up for the bonus pop-ups: the game fixture with picture headers for every picture
// the pop-ups name (buttons 50 x 30 points, so taps land), a running scene to show them on, and
// handlers that record what the pop-ups hand back in the stage's words ("removeBonusLayer 20")
// and take the pop-up away when it closes, as the stage does.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "bonus/BigWinLayer.h"
#include "bonus/BonusWheelLayer.h"
#include "bonus/DoubleUpLayer.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace bonustest {

// Derive a test fixture from this and call show() with a freshly created pop-up. A subclass that
// overrides SetUp must call this one first, since show() needs the running scene.
class BonusGameTest : public gametest::GameTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : kPictures) {
            // The "-hd" files hold two pixels to a point, so 100 x 60 pixels give the 50 x 30
            // points of a button.
            gametest::writePngHeader(assetFile(std::string(name) + "-hd.png"), 100, 60);
        }
        // Written on its own because its name has a different suffix and its size is not that of a
        // button.
        gametest::writePngHeader(assetFile("BonusWheelback-568h@2x.png"), 1136, 640);
        scene = engine::Scene::create();
        director()->runWithScene(scene);
    }
    // Adds the pop-up to the running scene with handlers that record and remove it.
    BonusWheelLayer* show(BonusWheelLayer* layer) {
        // The wheel has one handler for both prize and closing, so handing over the prize also
        // takes the layer away.
        layer->setPrizeHandler([this, layer](int prize) {
            record("removeBonusLayer " + std::to_string(prize), layer);
        });
        return added(layer);
    }
    DoubleUpLayer* show(DoubleUpLayer* layer) {
        // Paying and closing are separate here: this handler only records, and the layer stays
        // until the close handler runs.
        layer->setPayHandler([this](double coins) {
            char line[64];
            // "%.0f" writes the double as whole coins, so 40.0 becomes "40", where std::to_string
            // would give "40.000000". The fixed words take 24 of the 64 characters, which leaves
            // 39 for the amount; snprintf would cut off anything longer.
            std::snprintf(line, sizeof line, "addCoinsWinDoubleUpGame %.0f", coins);
            calls.emplace_back(line);
        });
        layer->setCloseHandler([this, layer] { record("removeDoubleUpLayer", layer); });
        return added(layer);
    }
    BigWinLayer* show(BigWinLayer* layer) {
        layer->setCloseHandler([this, layer] { record("removeBigWinLayer", layer); });
        return added(layer);
    }
    // Steps one frame at a time, as a running game would, instead of one long step. Count-ups that
    // advance per frame depend on this.
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            director()->stepFrame(dt);
        }
    }
    // Adding a half rounds to the nearest frame: 0.5 s gives 30.5, cut to 30 frames. Without it, a
    // product that lands just under a whole number would lose a frame.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A finger down and up at the centre of node, in design space.
    void tap(const engine::Node* node) {
        // The centre is worked out in the node's own space, (25, 15) for a 50 x 30 button, and
        // then converted, so it holds wherever the node's parents are placed.
        const engine::Size size = node->getContentSize();
        tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }
    void tapAt(const engine::Vec2& point) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        // Both phases use the same touch id and point, so they form one tap without movement. No
        // frame runs in between or afterwards; a test that waits for an action or a timer must
        // step frames itself.
        events->dispatchTouch(engine::TouchPhase::Began, 0, point);
        events->dispatchTouch(engine::TouchPhase::Ended, 0, point);
    }

    std::vector<std::string> calls;  // what the pop-ups handed back, in order
    engine::Scene* scene = nullptr;

  private:
    // Keeps the concrete layer type, so show() can return the pop-up it was given without a cast.
    template <class Layer>
    Layer* added(Layer* layer) {
        scene->addChild(layer);
        return layer;
    }
    void record(const std::string& call, engine::Node* layer) {
        // The note comes before the removal, because taking the layer from its parent may end its
        // life; nothing touches the layer after that.
        calls.push_back(call);
        layer->removeFromParent();
    }

    // Bare names, to which SetUp adds "-hd.png". A new picture of button size belongs in this
    // list; one whose size matters needs its own writePngHeader call, as the wheel's background
    // has.
    static constexpr const char* kPictures[] = {"wheel_01",
                                                "wheeltop",
                                                "pin",
                                                "BT_spin01",
                                                "BT_spin02",
                                                "BT_stop01",
                                                "BT_stop02",
                                                "doubleup_bg",
                                                "top_banner",
                                                "instruction_2x",
                                                "instruction_4x",
                                                "deck",
                                                "card_big_back",
                                                "card_small_back",
                                                "card_big_black_1",
                                                "card_small_black_1",
                                                "card_big_black_2",
                                                "card_small_black_2",
                                                "card_big_red_1",
                                                "card_small_red_1",
                                                "card_big_red_2",
                                                "card_small_red_2",
                                                "bg_youwin",
                                                "bg_bot_panel",
                                                "btn_take_normal",
                                                "btn_take_press",
                                                "btn_info_normal",
                                                "btn_info_press",
                                                "btn_2x_unselect",
                                                "btn_2x_select",
                                                "btn_4x_unselect",
                                                "btn_4x_select",
                                                "btn_black_normal",
                                                "btn_black_press",
                                                "btn_red_normal",
                                                "btn_red_press",
                                                "btn_small_black_1_normal",
                                                "btn_small_black_1_press",
                                                "btn_small_black_2_normal",
                                                "btn_small_black_2_press",
                                                "btn_small_red_1_normal",
                                                "btn_small_red_1_press",
                                                "btn_small_red_2_normal",
                                                "btn_small_red_2_press",
                                                "too_bad",
                                                "doubleup_info",
                                                "btn_close",
                                                "bigwin_background",
                                                "bigwin_Bg",
                                                "bigwin_bigwin",
                                                "bigwin_coin1",
                                                "bigwin_coin2",
                                                "bigwin_coin3",
                                                "bigwin_coin4",
                                                "bigwin_coin5",
                                                "bigwin_coin6",
                                                "bigwin_coin7",
                                                "bigwin_coin8"};
};

}  // namespace bonustest
