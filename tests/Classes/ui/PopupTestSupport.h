#pragma once
// Shared set-up of the pop-up tests: the game test fixture plus picture headers with the art's
// sizes for every picture the pop-ups place (so buttons can be hit where they are drawn), a
// running scene with a host layer that records the touches that reach it, taps in design
// points and counters for the handlers a pop-up runs.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "engine/director/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "ui/PopupLayer.h"

namespace popuptest {

// A full-screen layer under the pop-ups that claims every touch it is offered.
class TouchRecorder : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TouchRecorder)
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;

  protected:
    TouchRecorder() = default;
    bool init() override {
        engine::Layer::init();
        setTouchEnabled(true);
        return true;
    }
};

class PopupTest : public gametest::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // name, width, height in pixels (points x 2), as the shipped art.
        const std::vector<std::tuple<std::string, uint32_t, uint32_t>> pictures = {
            {"Bg_FreeSpin", 500, 400},
            {"BG_freeboosters", 500, 400},
            {"BG_totalbonus", 520, 340},
            {"BT_bonus01", 300, 72},
            {"bg_remainFreeSpin", 240, 120},
            {"BG_Levelup", 880, 540},
            {"BT_close01", 60, 60},
            {"BT_close02", 60, 60},
            {"BT_connect01", 240, 64},
            {"BT_connect02", 240, 64},
            {"BT_setting01", 192, 60},
            {"BT_setting02", 192, 60},
            {"BT_next01", 220, 68},
            {"BT_next02", 220, 68},
            {"BG_nomoney", 800, 600},
            {"BG_booster", 800, 600},
            {"BT_buycoins01", 300, 72},
            {"BT_buycoins02", 300, 72},
            {"BT_buybooster01", 300, 72},
            {"BT_buybooster02", 300, 72},
            {"BG_coins01", 260, 340},
            {"BG_boosterWoman", 300, 340},
            {"select box", 672, 68},
            {"BG_boosterSel", 672, 64},
            {"BT_buy1", 180, 72},
            {"BT_buy2", 180, 72},
            {"BT_buybooster1", 220, 72},
            {"BT_buybooster2", 220, 72},
            {"bg_popup_rate", 1064, 580},
            {"btn_close", 60, 60},
            {"btn_rate_normal", 300, 76},
            {"btn_rate_press", 300, 76},
            {"nb_freespins", 680, 84},
            {"freespinLabel", 260, 32},
            {"nb_level", 740, 88},
            {"nb_score", 400, 50},
        };
        for (const auto& [name, w, h] : pictures) {
            gametest::writePngHeader(assetFile(name + "-hd.png"), w, h);
        }
        gametest::writePngHeader(assetFile("BG_coin-568h@2x.png"), 1136, 640);
        gametest::writePngHeader(assetFile("BG_boosterMain-568h@2x.png"), 1136, 640);

        engine::Scene* scene = engine::Scene::create();
        host = TouchRecorder::create();
        scene->addChild(host);
        director()->runWithScene(scene);
        director()->stepFrame(0.0f);
    }

    // A touch that begins and ends at one design point.
    void tap(float x, float y) {
        engine::EventDispatcher* events = director()->getEventDispatcher();
        events->dispatchTouch(engine::TouchPhase::Began, 0, x, y);
        events->dispatchTouch(engine::TouchPhase::Ended, 0, x, y);
    }

    // Steps whole frames of dt until `seconds` have passed.
    void wait(float seconds, float dt = 0.01f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            director()->stepFrame(dt);
        }
    }

    TouchRecorder* host = nullptr;
};

}  // namespace popuptest
