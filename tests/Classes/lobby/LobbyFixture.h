#pragma once
// A lobby world for tests: the profile world of ProfileFixture (fresh writable folder, the
// repository's resources, recording host, manual clock) plus a clean Director on a NullBackend
// and an application delegate, so a lobby can be built, stepped frame by frame and left.

#include <memory>

#include "Classes/data/ProfileFixture.h"
#include "app/AppDelegate.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "lobby/StageSelectLayer.h"

class LobbyFixture : public ProfileFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ProfileFixture::SetUp();
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        backend = std::make_unique<engine::NullBackend>();
        director()->setBackend(backend.get());
        AppSettings::defineUserDefaults();
        app.loadHistoryVariables();
    }
    void TearDown() override {
        director()->reset();
        engine::AutoreleasePool::drain();
        backend.reset();
        ProfileFixture::TearDown();
    }

    engine::Director* director() { return engine::Director::getInstance(); }
    // Builds a lobby scene and runs it.
    StageSelectLayer* openLobby() {
        director()->runWithScene(StageSelectLayer::scene());
        return StageSelectLayer::instance();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            director()->stepFrame(kFrame);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    engine::RecordingAudioDevice& audio() { return backend->recordingAudio(); }

    AppDelegate app;
    std::unique_ptr<engine::NullBackend> backend;
};
