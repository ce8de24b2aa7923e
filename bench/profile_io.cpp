// Cost of the profile's design: the file is read once at launch and kept; every get answers
// from that copy, every set replaces the file atomically (temporary, fsync, rename, fsync of
// the folder). A spin performs several sets. The launch is measured with a profile grown to
// 15 MB of keys of its own, where a reading per getter used to take seconds.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/AppSettings.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace {

struct ScratchProfile {
    ScratchProfile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-bench-XXXXXX");
        folder = ::mkdtemp(pattern.data());
        engine::setLogEchoToStderr(false);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        // A profile of the usual size: about twenty short strings.
        AppSettings::setBalance(123456.0);
        AppSettings::setBooster(100);
        AppSettings::setLevel(12);
        AppSettings::setAppload(true);
        AppSettings::setSumTotalBets(4567.0);
        AppSettings::setDailyDateInfo(2026, 12, 23);
        AppSettings::setDailyBonusInfo(3);
        AppSettings::setLineBet(40.0);
        AppSettings::setSoundState(true);
        AppSettings::setMusicState(true);
        AppSettings::setThemeSelectIdx(2);
        AppSettings::setCurrentDate("126,11,23,8,30,5");
        AppSettings::setBonusTime(1200);
        for (int i = 0; i < 6; ++i) {
            AppSettings::setStageFlag(i, i < 3);
        }
    }
    ~ScratchProfile() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
};

void BM_ProfileGet(benchmark::State& state) {
    ScratchProfile profile;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppSettings::getBalance());
    }
}
BENCHMARK(BM_ProfileGet);

void BM_ProfileSet(benchmark::State& state) {
    ScratchProfile profile;
    double balance = 1000.0;
    for (auto _ : state) {
        AppSettings::setBalance(balance += 1.0);
    }
}
BENCHMARK(BM_ProfileSet)->Unit(benchmark::kMillisecond);

void BM_PlistParseProfile(benchmark::State& state) {
    ScratchProfile profile;
    std::string text =
        engine::FileUtils::getInstance()->getStringFromFile(AppSettings::profilePath());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::parsePlist(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlistParseProfile);

// The launch's profile work (the reading and every getter the launch calls) on a valid profile
// of about 15 MB.
void BM_LaunchWithALargeProfile(benchmark::State& state) {
    ScratchProfile profile;
    engine::ValueMap big = AppSettings::getUserDefaults();
    for (int i = 0; big.size() < 20 || i < 190000; ++i) {
        big["extra" + std::to_string(i)] = engine::Value(std::string(40, 'x'));
    }
    (void)AppSettings::save(big);
    const auto bytes = std::filesystem::file_size(AppSettings::profilePath());
    for (auto _ : state) {
        AppSettings::forgetKeptProfile();
        AppSettings::defineUserDefaults();
        benchmark::DoNotOptimize(AppSettings::getBalance());
        benchmark::DoNotOptimize(AppSettings::getSumTotalBets());
        benchmark::DoNotOptimize(AppSettings::getLevel());
        benchmark::DoNotOptimize(AppSettings::getBooster());
        benchmark::DoNotOptimize(AppSettings::getThemeSelectIdx());
        benchmark::DoNotOptimize(AppSettings::getAppload());
        benchmark::DoNotOptimize(AppSettings::getMusicState());
        benchmark::DoNotOptimize(AppSettings::getSoundState());
        benchmark::DoNotOptimize(AppSettings::getOldDate());
        benchmark::DoNotOptimize(AppSettings::getBonusTime());
    }
    state.counters["profileMB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_LaunchWithALargeProfile)->Unit(benchmark::kMillisecond);

void BM_PlistSerializeProfile(benchmark::State& state) {
    ScratchProfile profile;
    engine::Value root(AppSettings::getUserDefaults());
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::serializePlist(root));
    }
}
BENCHMARK(BM_PlistSerializeProfile);

}  // namespace

BENCHMARK_MAIN();
