#pragma once
// Shared set-up for game tests that need engine objects: a clean Director on a NullBackend
// (recording audio device), a temporary resource folder holding every picture and sound the
// stage names (pictures are PNG headers only), fresh globals, and random sources that tests
// control.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/director/CoreTestSupport.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "math/Draw.h"
#include "math/Symbols.h"
#include "math/WindowQueue.h"
#include "sound/SoundManager.h"
#include "stage/RoundWindows.h"

namespace gametest {

inline const char* const kStageTags[] = {"stage1", "stage2", "stage3",
                                         "stage4", "stage5", "stage6"};

// The first u (0-99) that draws list position idx.
inline uint32_t uFor(int idx) {
    for (uint32_t u = 0; u < slotmath::kDrawRange; ++u) {
        if (slotmath::kDrawTable[u] == idx) {
            return u;
        }
    }
    ADD_FAILURE() << "no u draws list position " << idx;
    return 0;
}
inline uint32_t uForKind(int kind) {
    return uFor(slotmath::returnIdxBySymbolIdx(kind));
}

// arc4random answers from a plan (call number -> value) and a filler for the rest; lrand48
// from a fixed value. Counts the calls, so a test can place symbols at exact draws.
class PlannedRandom : public engine::RandomSource {
  public:
    std::map<int, uint32_t> plan;
    uint32_t filler = 0;
    long lrandValue = 0;
    int arcCalls = 0;
    int lrandCalls = 0;

    uint32_t arc4random() override {
        const int n = arcCalls++;
        auto it = plan.find(n);
        return it == plan.end() ? filler : it->second;
    }
    long lrand48() override {
        ++lrandCalls;
        return lrandValue;
    }
    void srand48(long) override {}
    int uniformInt(int a, int) override { return a; }
};

// Picture headers for the size reader (no decodable pixels).
using coretest::writePngHeader;

class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        m_root = std::filesystem::temp_directory_path() /
                 ("quorrel_game_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "assets");
        std::filesystem::create_directories(m_root / "data");
        writeAssets();

        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        backend = std::make_unique<engine::NullBackend>();
        engine::Director::getInstance()->setBackend(backend.get());

        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_root.string());
        files->setSearchPaths({"assets"});
        files->setWritablePath((m_root / "data").string());

        resetGameGlobals();
        g_nGameStage = 0;
        m_previousRandom = engine::setRandomSource(std::make_unique<engine::SeededRandom>(7));
        RoundWindows::seed(7);
        RoundWindows::setFeed(&forced);
        SoundManager::sharedSoundManager()->setSpin(false);
        audio().clear();
    }

    void TearDown() override {
        RoundWindows::setFeed(nullptr);
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        backend.reset();
        engine::setRandomSource(std::move(m_previousRandom));
        engine::FileUtils::destroyInstance();
        resetGameGlobals();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    engine::RecordingAudioDevice& audio() { return backend->recordingAudio(); }
    // Windows for the coming spins (the round's feed during the test); then the round draws.
    slotmath::WindowQueue forced;
    engine::Director* director() { return engine::Director::getInstance(); }
    std::string dataFile(const std::string& name) const {
        return (m_root / "data" / name).string();
    }
    // A file in the test's resource folder (the only search path).
    std::string assetFile(const std::string& name) const {
        return (m_root / "assets" / name).string();
    }

    // Installs a source and returns it (owned by the engine until the next install).
    template <class T>
    T* useRandom(std::unique_ptr<T> source) {
        T* raw = source.get();
        engine::setRandomSource(std::move(source));
        return raw;
    }

    // Lines the audio device recorded that mention name.
    std::vector<std::string> audioLinesWith(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : audio().calls()) {
            if (line.find(name) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    // Symbol pictures 140 x 130 pixels (70 x 65 points): the shared form and every stage's form.
    static constexpr int kPictureWidth = 140;
    static constexpr int kPictureHeight = 130;

    std::unique_ptr<engine::NullBackend> backend;

  private:
    void writeAssets() const {
        const std::filesystem::path assets = m_root / "assets";
        for (const slotmath::SymbolDefinition& def : slotmath::kSymbolDefinitions) {
            writePngHeader((assets / (std::string(def.imageName) + "-hd.png")).string(),
                           kPictureWidth, kPictureHeight);
            for (const char* tag : kStageTags) {
                writePngHeader(
                    (assets / (std::string(def.imageName) + "_" + tag + "-hd.png")).string(),
                    kPictureWidth, kPictureHeight);
            }
        }
        std::vector<std::string> sounds = {"lobby_music.mp3", "bigwin.mp3"};
        for (int i = 0; i < SoundManager::kEffectCount; ++i) {
            sounds.emplace_back(SoundManager::effectFile(i));
        }
        for (const char* tag : kStageTags) {
            sounds.push_back(std::string("spin_") + tag + ".mp3");
        }
        for (const std::string& sound : sounds) {
            std::ofstream(assets / sound, std::ios::binary) << "ID3";
        }
    }

    std::filesystem::path m_root;
    std::unique_ptr<engine::RandomSource> m_previousRandom;
};

}  // namespace gametest
