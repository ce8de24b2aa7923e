// Cost of the stage's reels on the null backend: one whole spin (strip building, anticipation,
// every 0.04 s tick of the five reels with the pictures pushed and drawn each frame, the
// tidy-up and the recorded result), strip building alone, and one frame of five reels at the
// longest lengthened strips, where every tick moves about 190 holders per reel.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/GameGlobals.h"
#include "engine/backend/null/NullBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "math/Symbols.h"
#include "stage/BaseStage.h"

namespace {

void writePngHeader(const std::filesystem::path& path) {
    const auto be = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes += be(13) + "IHDR" + be(140) + be(130) + std::string("\x08\x06\x00\x00\x00", 5) + be(0);
    std::ofstream(path, std::ios::binary) << bytes;
}

// A stage running on a null backend with its pictures and sounds in a scratch folder.
class StageRig {
  public:
    StageRig() {
        m_root = std::filesystem::temp_directory_path() /
                 ("quorrel_bench_reels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "assets");
        for (const slotmath::SymbolDefinition& def : slotmath::kSymbolDefinitions) {
            writePngHeader(m_root / "assets" / (std::string(def.imageName) + "-hd.png"));
            writePngHeader(m_root / "assets" / (std::string(def.imageName) + "_stage1-hd.png"));
        }
        for (const char* sound : {"wheel_stop.mp3", "spin_stage1.mp3", "bonus_losing_item.mp3"}) {
            std::ofstream(m_root / "assets" / sound) << "ID3";
        }
        engine::setLogEchoToStderr(false);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_root.string());
        files->setSearchPaths({"assets"});
        files->setWritablePath((m_root / "data").string());
        engine::Director::getInstance()->setBackend(&m_backend);
        engine::setRandomSource(std::make_unique<engine::SeededRandom>(5));
        resetGameGlobals();
        g_nGameStage = 0;
        engine::Director::getInstance()->runWithScene(BaseStage::scene());
        stage = BaseStage::instance();
    }
    ~StageRig() {
        engine::Director::getInstance()->reset();
        engine::AutoreleasePool::drain();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void step() { engine::Director::getInstance()->stepFrame(0.04f); }

    BaseStage* stage = nullptr;

  private:
    std::filesystem::path m_root;
    engine::NullBackend m_backend;
};

void BM_WholeSpin(benchmark::State& state) {
    StageRig rig;
    long frames = 0;
    for (auto _ : state) {
        rig.stage->processSpin();
        while (rig.stage->isSpinning()) {
            rig.step();
            ++frames;
        }
    }
    state.counters["frames/spin"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeSpin)->Unit(benchmark::kMicrosecond);

void BM_FrameAtLongestStrips(benchmark::State& state) {
    StageRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.stage->processSpin();
        rig.stage->processBonusScatter(2, false);
        rig.stage->processBonusScatter(2, false);  // reel 5: 40 + 75 + 75 at most
        state.ResumeTiming();
        rig.step();  // one tick of all five reels, pictures pushed and drawn
        state.PauseTiming();
        while (rig.stage->isSpinning()) {
            rig.step();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameAtLongestStrips)->Unit(benchmark::kMicrosecond);

// The start of a spin, which is mostly strip building: five fresh strips of 24-40 holders, each
// symbol drawn by weight, the three result positions under the reel rule, every picture added
// hidden; then anticipation and the reel start.
void BM_SpinStartBuildsStrips(benchmark::State& state) {
    StageRig rig;
    for (auto _ : state) {
        rig.stage->processSpin();
        state.PauseTiming();
        while (rig.stage->isSpinning()) {
            rig.step();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpinStartBuildsStrips)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
