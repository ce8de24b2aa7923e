#pragma once
// A clean game world for profile tests: a fresh writable folder, resources found in the
// repository (or in a folder of the test's own), every global at its initial value, a
// recording host and a manual clock. Everything is put back afterwards.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

#include "Classes/host/RecordingHost.h"
#include "app/ResourcePaths.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "data/WallClock.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "engine/io/TempFolder.h"
#include "engine/io/UserDefault.h"
#include "host/GameUtils.h"

class ProfileFixture : public ::testing::Test {
  protected:
    // 2026-12-23 08:30:05 UTC; the manual clock's local time is UTC.
    static constexpr std::time_t kStart = 1798014605;

    void SetUp() override {
        engine::FileUtils::destroyInstance();
        engine::UserDefault::destroyInstance();
        fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(QUORREL_SOURCE_DIR);
        fu->setSearchPaths(resourceSearchPaths());
        fu->setWritablePath(data.path());
        AppSettings::forgetKeptProfile();
        resetGameGlobals();
        auto recording = std::make_unique<RecordingHost>();
        host = recording.get();
        GameUtils::getInstance()->setHostApplication(std::move(recording));
        GameUtils::getInstance()->setGameListener(nullptr);
        auto manual = std::make_unique<ManualClock>(kStart);
        clock = manual.get();
        setWallClock(std::move(manual));
    }

    void TearDown() override {
        setWallClock(nullptr);
        GameUtils::getInstance()->setHostApplication(nullptr);
        GameUtils::getInstance()->setGameListener(nullptr);
        resetGameGlobals();
        AppSettings::forgetKeptProfile();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    std::string profilePath() const { return data.file("GameInfo.plist"); }
    std::string profileText() const { return testsupport::readText(profilePath()); }
    // The profile as the file holds it, parsed independently of AppSettings.
    engine::ValueMap profileOnDisk() const {
        engine::PlistDocument doc = engine::parsePlist(profileText());
        EXPECT_EQ(doc.status, engine::PlistStatus::Ok) << doc.error;
        return doc.root.asMap();
    }
    // Replaces the file behind the game's back; the game reads it again at its next use.
    void writeProfile(const engine::ValueMap& values) const {
        data.put("GameInfo.plist", engine::serializePlist(engine::Value(values)));
        AppSettings::forgetKeptProfile();
    }
    std::string raw(const std::string& key) const {
        return engine::valueFor(profileOnDisk(), key).asString();
    }

    testsupport::TempFolder data;
    engine::FileUtils* fu = nullptr;
    RecordingHost* host = nullptr;
    ManualClock* clock = nullptr;
};
