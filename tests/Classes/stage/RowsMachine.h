#pragma once
// A small machine for stage tests: three paylines, the rows (1 the middle, 2 the top, 3 the
// bottom), with side buttons (left: 1 and 3 lines, right: 2), written into a game test's
// resources as stage 1; and windows that reach each feature on it (cells top row first).

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/stage/GameTestSupport.h"
#include "app/DesktopHost.h"
#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/io/Plist.h"
#include "host/GameUtils.h"
#include "math/ReelRule.h"

namespace gametest {

namespace rows {
inline constexpr slotmath::Window kNoWin = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6};
// Three of the lowest symbol on the top row: a small win (no big win).
inline constexpr slotmath::Window kLineWin = {7, 7, 7, 4, 5, 6, 1, 2, 3, 0, 6, 5, 0, 3, 1};
inline constexpr slotmath::Window kBigWin = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
inline constexpr slotmath::Window kWheel = {10, 10, 10, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr slotmath::Window kBoosters = {11, 11, 11, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
inline constexpr slotmath::Window kScatters = {8, 8, 8, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3};
}  // namespace rows

// assetFile names a file of the test's resource folder.
inline void writeRowsMachine(const std::function<std::string(const std::string&)>& assetFile) {
    using engine::Value;
    using engine::ValueMap;
    const auto payline = [](int a, int b, int c, int d, int e) {
        ValueMap pixels;
        const int cells[] = {a, b, c, d, e};
        for (int r = 0; r < 5; ++r) {
            pixels["pixel" + std::to_string(r + 1)] = Value(std::to_string(cells[r]));
        }
        return ValueMap{{"pixels", Value(pixels)}, {"lines", Value("1")}};
    };
    const auto items = [](const std::vector<Value>& values) {
        ValueMap map;
        for (size_t i = 0; i < values.size(); ++i) {
            map["item" + std::to_string(i)] = values[i];
        }
        return map;
    };
    const ValueMap image{{"ImageName", Value("side")}, {"LineIdx", Value("1")}};
    const ValueMap info{
        {"MaxLineSystemNum", Value("3")},
        {"SideLeftLineSystemNum", Value("2")},
        {"SideRightLineSystemNum", Value("1")},
        {"ImageInfo", Value(ValueMap{{"LeftImgInfo", Value(items({Value(image), Value(image)}))},
                                     {"RightImgInfo", Value(items({Value(image)}))}})},
        {"LeftLineIdxs", Value(items({Value("1"), Value("3")}))},
        {"RightLineIdxs", Value(items({Value("2")}))},
        {"LineSystemInfo",
         Value(items({Value(payline(6, 7, 8, 9, 10)), Value(payline(1, 2, 3, 4, 5)),
                      Value(payline(11, 12, 13, 14, 15))}))}};
    std::ofstream(assetFile("stage1_info.plist")) << engine::serializePlist(Value(info));
    const ValueMap point{{"x", Value("30")}, {"y", Value("305")}};
    std::ofstream(assetFile("stage1_pts.plist"))
        << engine::serializePlist(Value(ValueMap{{"labelBalance", Value(point)}}));
    for (const char* picture :
         {"side_02_stage1-hd.png", "side_00_stage1-hd.png", "BT_plus01_stage1-hd.png",
          "BT_minus01_stage1-hd.png", "BT_maxline01_stage1-hd.png", "paytable.png"}) {
        writePngHeader(assetFile(picture), 40, 40);
    }
}

// Steps the director (dt a frame) until done() holds, for at most `frames` frames; answers
// done().
inline bool stepUntil(const std::function<bool()>& done, int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames && !done(); ++i) {
        engine::Director::getInstance()->stepFrame(dt);
    }
    return done();
}

// A game test on the rows machine: the desktop host, a loaded profile, a line bet of 1 (3 a
// spin at all lines) and 1000 coins.
class RowsMachineTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        writeRowsMachine([this](const std::string& name) { return assetFile(name); });
        GameUtils::getInstance()->setHostApplication(std::make_unique<DesktopHost>());
        AppSettings::setAppload(true);
        AppSettings::setLineBet(1.0);
        g_rMyBalance = 1000.0;
    }
};

}  // namespace gametest
