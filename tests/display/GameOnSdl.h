#pragma once
// The game's lobby on a real SDL backend for tests: the profile world of ProfileFixture (fresh
// writable folder, the repository's resources, recording host, manual clock), an application
// delegate, the state report, and frames run as the main loop runs them (input, then the
// frame). Subclasses choose the backend (headless, or a window on a display).

#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>

#include "Classes/data/ProfileFixture.h"
#include "app/AppDelegate.h"
#include "app/GameStateReport.h"
#include "engine/backend/StateProvider.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/StageSelectLayer.h"

namespace displaytest {

class GameOnSdl : public ProfileFixture {
  protected:
    // The backend the game runs on; nullptr (with a test failure or skip) when there is none.
    virtual std::unique_ptr<engine::SdlBackend> makeBackend() = 0;

    void SetUp() override {
        ProfileFixture::SetUp();
        backend = makeBackend();
        if (backend == nullptr) {
            return;
        }
        AppSettings::defineUserDefaults();
        app.loadHistoryVariables();
        registerGameStateReport();
    }
    void TearDown() override {
        engine::setStateProvider(nullptr);
        director()->reset();
        engine::AutoreleasePool::drain();
        backend.reset();
        ProfileFixture::TearDown();
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Runs a fresh scene (the lobby unless another factory is given) and lets two frames pass.
    void open(const std::function<engine::Scene*()>& scene = {}) {
        director()->reset();
        engine::AutoreleasePool::drain();
        director()->setBackend(backend.get());
        director()->runWithScene(scene ? scene() : StageSelectLayer::scene());
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->pollAndDispatchInput();
            director()->stepFrame(1.0f / 60.0f);
        }
    }
    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    static void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        push(e);
    }

    std::unique_ptr<engine::SdlBackend> backend;
    AppDelegate app;
};

}  // namespace displaytest
