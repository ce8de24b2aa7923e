// The shipped asset set: every picture, sound and table the game asks for resolves through the
// launch search paths to exactly one file, file names do not collide across folders, and the
// position tables agree with the pictures they place.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/ResourcePaths.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::ValueMap;

namespace {

// Set by the build, so the checks do not depend on the folder the tests are started from.
const std::string kRoot = QUORREL_SOURCE_DIR;

// The format must hold exactly one int conversion. Results past 127 characters are cut off, which
// the short names here never reach.
std::string fmt(const char* f, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, f, a);
    return buf;
}

std::string tag(int stage) {
    return fmt("stage%d", stage);
}
std::string hd(const std::string& name) {
    return name + "-hd.png";
}
// The stage tag goes before the "-hd" mark: "wild" for stage 3 becomes "wild_stage3-hd.png".
std::string byStage(const std::string& name, int stage) {
    return name + "_" + tag(stage) + "-hd.png";
}

struct PngSize {
    // Zero by zero stands for a picture that could not be read, so callers check for a size above
    // zero or an exact one.
    int w = 0, h = 0;
};

// Reads the size without decoding the picture. A PNG starts with an 8-byte signature, then the
// header chunk's 4-byte length and 4-byte type, so the width is at byte 16 and the height at byte
// 20. An empty path, as resolve() gives for an unknown name, does not open and ends in a zero
// size.
PngSize pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes also fails here, because the incomplete read puts the stream in
    // a failed state.
    if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G')
        return {};
    // PNG numbers have the highest byte first: 00 00 04 70 is 4 * 256 + 112 = 1136.
    auto be = [&](int o) {
        return (head[o] << 24) | (head[o + 1] << 16) | (head[o + 2] << 8) | head[o + 3];
    };
    return {be(16), be(20)};
}

}  // namespace

// The fixture stays outside the file-local namespace: the checking builds compile this file
// into a larger one, where GCC rejects a test type deriving from a file-local class.
class AssetManifest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Starts from a new instance, so search paths set by another test do not decide what is
        // found here.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setResourceRoot(kRoot);
        FileUtils::getInstance()->setSearchPaths(resourceSearchPaths());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // Gives an empty string for a name that no search folder holds.
    static std::string resolve(const std::string& name) {
        return FileUtils::getInstance()->fullPathForFilename(name);
    }
    static ValueMap stageInfo(int stage) {
        return FileUtils::getInstance()->getValueMapFromFile(tag(stage) + "_info.plist");
    }
    static ValueMap positions(int stage) {
        return FileUtils::getInstance()->getValueMapFromFile(tag(stage) + "_pts.plist");
    }
    // A missing key gives an empty map instead of an error, so lookups can be chained and the lack
    // shows up in the final check. The result refers into the map passed in, which is why the
    // tests keep the outer map in a named variable.
    static const ValueMap& sub(const ValueMap& m, const std::string& key) {
        static const ValueMap kEmpty;
        auto it = m.find(key);
        return it == m.end() ? kEmpty : it->second.asMap();
    }
    // -1 marks a missing key. As a loop limit it runs no rounds, so a test that counts with it
    // needs its own check that something was there.
    static int num(const ValueMap& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? -1 : it->second.asInt();
    }
    // The missing value lies far outside the screen, so a position without its key fails the range
    // checks.
    static float numf(const ValueMap& m, const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? -1e9f : it->second.asFloat();
    }
};

namespace {

// Names the screens form, written out here from the game's naming rules (not read from the
// generator), so a picture the generator forgot is caught.
std::vector<std::string> expectedNames() {
    std::vector<std::string> n = {
        // fixed tall-phone files and names given with their extension
        "BG_mask-568h@2x.png", "BG_main01-568h@2x.png", "BG_main02-568h@2x.png",
        "BG_main03-568h@2x.png", "BG_paytable-568h@2x.png", "BonusWheelback-568h@2x.png",
        "BG_coin-568h@2x.png", "BG_boosterMain-568h@2x.png", "topbar_568.png",
        "coin_background.png", "free_coin.png", "free_booster.png", "paytable.png", "home.png",
        "booster_background.png", "level_background.png", "Button_Free_Coins_Bottom-hd.png",
        "bg_bonus.png",
        // sounds
        "spin_stage1.mp3", "spin_stage2.mp3", "spin_stage3.mp3", "spin_stage4.mp3",
        "spin_stage5.mp3", "spin_stage6.mp3", "lobby_music.mp3", "bigwin.mp3", "bonuswheelspin.mp3",
        "bonus_losing_item.mp3", "bonus_winning_item.mp3", "button_decrease.mp3",
        "button_increase.mp3", "buycoins.mp3", "opening_bonus_game.mp3", "win1.mp3", "win2.mp3",
        "win3.mp3", "wonfreespins.mp3", "wheel_stop.mp3", "button_press.mp3", "levelup.mp3",
        "opening_bonus_wheel.mp3", "bonuswheelstop.mp3", "totalbonuswin.mp3",
        "bonus_scatter_riseSound.mp3",
        // data
        "GameInfo.plist"};
    // Base names completed by hd() below. A name listed twice is only looked up twice.
    const char* shared[] = {"ThemeTopStar",
                            "Top_levelbar_01",
                            "Top_levelbar_02",
                            "btn_double_up_normal",
                            "btn_double_up_press",
                            "bg_popup_rate_2",
                            "coin_effect",
                            "booster",
                            "BT_close01",
                            "BT_close02",
                            "wheel_01",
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
                            "too_bad",
                            "doubleup_info",
                            "btn_close",
                            "bigwin_background",
                            "bigwin_Bg",
                            "bigwin_bigwin",
                            "Bg_FreeSpin",
                            "BT_connect01",
                            "BT_connect02",
                            "nb_freespins",
                            "BG_freeboosters",
                            "BT_setting01",
                            "BT_setting02",
                            "BG_totalbonus",
                            "BT_bonus01",
                            "bg_remainFreeSpin",
                            "freespinLabel",
                            "BG_Levelup",
                            "nb_level",
                            "nb_score",
                            "BT_next01",
                            "BT_next02",
                            "bg_bonus",
                            "bt_collectbonus1",
                            "bt_collectbonus2",
                            "BG_nomoney",
                            "BG_booster",
                            "BT_close01",
                            "BT_buycoins01",
                            "BT_buycoins02",
                            "BT_buybooster01",
                            "BT_buybooster02",
                            "BG_coins01",
                            "select box",
                            "BT_buy1",
                            "BT_buy2",
                            "BG_boosterWoman",
                            "BG_boosterSel",
                            "BT_buybooster1",
                            "BT_buybooster2",
                            "BG_setting",
                            "check01",
                            "check02",
                            "BT_rategame01",
                            "BT_rategame02",
                            "BT_freecoins01",
                            "BT_freecoins02",
                            "BT_moregames01",
                            "BT_moregames02",
                            "bg_popup_rate",
                            "btn_rate_normal",
                            "btn_rate_press",
                            "Level_lamp00",
                            "Level_lamp01",
                            "ThemeCollect_on",
                            "ThemeCollect_off",
                            "ThemeCollect_gray"};
    for (const char* s : shared)
        n.push_back(hd(s));
    // The card back and the four suits each come in two sizes, as in "card_big_back-hd.png" and
    // "card_small_back-hd.png".
    for (const char* k : {"back", "black_1", "black_2", "red_1", "red_2"}) {
        n.push_back(hd(std::string("card_big_") + k));
        n.push_back(hd(std::string("card_small_") + k));
    }
    // The back is left out here, since only the four suits have buttons; each has a normal and a
    // pressed picture.
    for (const char* k : {"black_1", "black_2", "red_1", "red_2"}) {
        n.push_back(hd(std::string("btn_small_") + k + "_normal"));
        n.push_back(hd(std::string("btn_small_") + k + "_press"));
    }
    for (int i = 1; i <= 8; ++i)
        n.push_back(hd(fmt("bigwin_coin%d", i)));
    // The first number is the day and the second the picture's variant: day 3 gives
    // "day03_01-hd.png" and "day03_02-hd.png".
    for (int d = 1; d <= 5; ++d) {
        n.push_back(hd(fmt("day0%d_01", d)));
        n.push_back(hd(fmt("day0%d_02", d)));
    }
    // Each stage adds 26 names: 3 level pictures, 13 from the list below, 8 items and 2 tables, so
    // a new stage needs all of them. The level pictures carry the stage number inside the name,
    // while those made by byStage() carry it as a suffix.
    for (int s = 1; s <= 6; ++s) {
        for (const char* st : {"_00", "_01", "_02"})
            n.push_back(hd(fmt("Level0%d", s) + st));
        const char* perStage[] = {"BG_scenes02",  "BG_scenes01_4", "BT_spinhold01", "BT_spinhold02",
                                  "BT_maxline01", "BT_maxline02",  "BT_minus01",    "BT_minus02",
                                  "BT_plus01",    "BT_plus02",     "wild",          "scatter",
                                  "bonus"};
        for (const char* p : perStage)
            n.push_back(byStage(p, s));
        for (int i = 1; i <= 8; ++i)
            n.push_back(byStage(fmt("item_0%d", i), s));
        n.push_back(tag(s) + "_info.plist");
        n.push_back(tag(s) + "_pts.plist");
    }
    return n;
}

}  // namespace

TEST_F(AssetManifest, EveryNameTheScreensFormResolves) {
    for (const std::string& name : expectedNames()) {
        // EXPECT lets the loop go on, so one run reports every missing name.
        EXPECT_FALSE(resolve(name).empty()) << name;
    }
}

// Follows the names stored in the stage tables instead of a fixed list, so a table edited to name
// a picture that does not exist is caught.
TEST_F(AssetManifest, EveryStageFilePictureResolves) {
    for (int s = 1; s <= 6; ++s) {
        ValueMap info = stageInfo(s);
        int lines = num(info, "MaxLineSystemNum");
        // Without this, a missing count would come back as -1, the loop would not run and the test
        // would pass with nothing checked.
        ASSERT_GE(lines, 1) << tag(s);
        for (int p = 1; p <= lines; ++p) {
            EXPECT_FALSE(resolve(byStage(fmt("Line %02d", p), s)).empty())
                << tag(s) << " line " << p;
        }
        const ValueMap& img = sub(info, "ImageInfo");
        for (const char* side : {"LeftImgInfo", "RightImgInfo"}) {
            for (const auto& [key, rec] : sub(img, side)) {
                // at() throws when a record has no ImageName, which fails the test rather than
                // looking up an empty name.
                std::string base = rec.asMap().at("ImageName").asString();
                // The table stores the base name only; each side button needs both the "_02" and
                // the "_00" picture.
                EXPECT_FALSE(resolve(byStage(base + "_02", s)).empty()) << tag(s) << " " << base;
                EXPECT_FALSE(resolve(byStage(base + "_00", s)).empty()) << tag(s) << " " << base;
            }
        }
    }
}

// Each manifest line is a path from the source root. Only its file name is looked up, as the game
// does, and the file found must be the listed one.
TEST_F(AssetManifest, ManifestEntriesAreTheFilesTheSearchPathsFind) {
    std::ifstream in(kRoot + "/tools/assetgen/manifest.txt");
    ASSERT_TRUE(in) << "manifest missing";
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        ++count;
        std::string name = fs::path(line).filename().string();
        std::string found = resolve(name);
        ASSERT_FALSE(found.empty()) << line;
        // Compares the files themselves, not the path texts, so a file of the same name in an
        // earlier search folder fails even though the name resolves.
        EXPECT_TRUE(fs::equivalent(found, kRoot + "/" + line)) << line << " resolves to " << found;
    }
    // A manifest holding only blank lines and comments would otherwise pass.
    EXPECT_GT(count, 0);
}

// A bare name may live in one folder only, except that a stage's own folder may shadow the
// same name in a later stage's folder.
TEST_F(AssetManifest, NamesAreUniqueAcrossSearchFolders) {
    // Maps each file name to the folders holding it, in search order, so the first folder is the
    // one a lookup reaches first.
    std::map<std::string, std::vector<std::string>> holders;
    for (const std::string& folder : resourceSearchPaths()) {
        fs::path dir = fs::path(kRoot) / folder;
        // A search folder that does not exist is passed over, since iterating over it would throw.
        if (!fs::is_directory(dir))
            continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file())
                holders[e.path().filename().string()].push_back(folder);
        }
    }
    auto isStageFolder = [](const std::string& f) {
        return f.find("/Stage/Stage_") != std::string::npos;
    };
    for (const auto& [name, folders] : holders) {
        if (folders.size() < 2)
            continue;
        // One folder outside the stages is enough to make a shared name a clash, wherever it comes
        // in the order.
        bool shadow = isStageFolder(folders.front());
        for (size_t i = 1; i < folders.size(); ++i)
            shadow = shadow && isStageFolder(folders[i]);
        EXPECT_TRUE(shadow) << name << " is in " << folders.front() << " and " << folders[1];
    }
}

// Checks two tables against each other and against the pictures: the position table places a
// line's picture, the stage table lists the five cells it crosses, and the picture's rectangle
// must contain the centre of each cell.
TEST_F(AssetManifest, PaylinePicturesCoverTheirCellsAtTheTablePosition) {
    const int kShift = 44;  // the reader adds it to every x
    for (int s = 1; s <= 6; ++s) {
        ValueMap info = stageInfo(s);
        ValueMap pts = positions(s);
        const ValueMap& lineInfo = sub(pts, "lineInfo");
        const ValueMap& lines = sub(info, "LineSystemInfo");
        int count = num(info, "MaxLineSystemNum");
        for (int p = 1; p <= count; ++p) {
            const ValueMap& at = sub(lineInfo, fmt("line%d", p));
            ASSERT_FALSE(at.empty()) << tag(s) << " line" << p;
            // This is the picture's top-left corner. As y grows upwards, the picture reaches from
            // top down to top - h.
            float left = numf(at, "x") + kShift, top = numf(at, "y");
            PngSize sz = pngSize(resolve(byStage(fmt("Line %02d", p), s)));
            // Stops at an unreadable picture, whose zero size would otherwise make all five cell
            // checks fail as well.
            ASSERT_GT(sz.w, 0);
            float w = sz.w / 2.0f, h = sz.h / 2.0f;  // "-hd" pictures are twice the design size
            const ValueMap& pixels = sub(sub(lines, fmt("item%d", p - 1)), "pixels");
            for (int reel = 0; reel < 5; ++reel) {
                // Cells are stored from 1, so this makes them start at 0. A missing one becomes
                // -2, which matches no reel and fails below.
                int cell = num(pixels, fmt("pixel%d", reel + 1)) - 1;
                // Five cells make a row, counted from the top left. Stored cell 8 becomes 7:
                // column 2, row 1, with its centre at 127 + 156 = 283 and 254 - 69 = 185.
                float cx = 127.0f + 78.0f * static_cast<float>(cell % 5);
                float cy = 254.0f - 69.0f * static_cast<float>(cell / 5);
                // The cell listed for a reel must lie in that reel's own column, so a line crosses
                // each reel once, from left to right.
                EXPECT_EQ(cell % 5, reel) << tag(s) << " line " << p;
                EXPECT_TRUE(cx > left && cx < left + w && cy < top && cy > top - h)
                    << tag(s) << " line " << p << " reel " << reel;
            }
        }
    }
}

TEST_F(AssetManifest, ControlPositionsLieOnScreenAndSideColumnsFitTheWindow) {
    for (int s = 1; s <= 6; ++s) {
        ValueMap pts = positions(s);
        for (const char* key : {"btSpin", "btMaxLine", "labelBalance", "btSide1", "btSide2"}) {
            const ValueMap& e = sub(pts, key);
            // The tables hold x without the shift of 44, as in the payline test above.
            float x = numf(e, "x") + 44, y = numf(e, "y");
            EXPECT_TRUE(x > 0 && x < 568 && y > 0 && y < 320) << tag(s) << " " << key;
        }
        ValueMap info = stageInfo(s);
        // Pairs each side column with the key holding its number of buttons.
        for (auto [key, countKey] : {std::pair{"btSide1", "SideLeftLineSystemNum"},
                                     std::pair{"btSide2", "SideRightLineSystemNum"}}) {
            const ValueMap& e = sub(pts, key);
            int n = num(info, countKey);
            // Whole points are compared, with any fraction cut off.
            int y = static_cast<int>(numf(e, "y")), dy = static_cast<int>(numf(e, "diffy"));
            // the lowest button's top edge stays above the bottom of the reel window
            EXPECT_GT(y - dy * (n - 1), 81) << tag(s) << " " << key;
            EXPECT_LE(y, 290) << tag(s) << " " << key;
        }
    }
}

TEST_F(AssetManifest, PictureSizesFollowTheLayouts) {
    struct Want {
        const char* name;
        int w, h;  // pixels; 0 = only a multiple of the cell width
        // Above zero only for digit strips, whose width is checked by cells instead of exactly.
        int cellW;
    };
    const Want wants[] = {
        {"BG_mask-568h@2x.png", 1136, 640, 0},
        {"BG_paytable-568h@2x.png", 1136, 640, 0},
        {"BonusWheelback-568h@2x.png", 1136, 640, 0},
        {"BG_main02-568h@2x.png", 1136, 640, 0},
        {"nb_freespins-hd.png", 0, 84, 68},
        {"freespinLabel-hd.png", 0, 32, 26},
        {"nb_level-hd.png", 0, 88, 74},
        {"nb_score-hd.png", 0, 50, 40},
    };
    for (const Want& want : wants) {
        PngSize sz = pngSize(resolve(want.name));
        if (want.w) {
            EXPECT_EQ(sz.w, want.w) << want.name;
        }
        // Checked for every entry, so a missing picture, read as zero by zero, fails here even
        // when its width is left open.
        EXPECT_EQ(sz.h, want.h) << want.name;
        if (want.cellW) {
            // The strip must divide evenly into cells. With a cell of 68 pixels, 680 is the
            // smallest width that passes: ten cells and no remainder.
            EXPECT_EQ(sz.w % want.cellW, 0) << want.name;
            EXPECT_GE(sz.w / want.cellW, 10) << want.name << " holds the ten digits";
        }
    }
    for (int s = 1; s <= 6; ++s) {
        // The frame must fill the whole screen: 1136 x 640 pixels at half size are 568 x 320
        // points.
        PngSize frame = pngSize(resolve(byStage("BG_scenes01_4", s)));
        EXPECT_EQ(frame.w, 1136);
        EXPECT_EQ(frame.h, 640);
    }
}

namespace {

// A picture placed as the screens place it, in design points (the "-hd" pixels halved).
struct Rect {
    // Left, bottom, right and top, with y growing upwards, so b is the smaller of the two heights.
    float l = 0, b = 0, r = 0, t = 0;
    // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x 10
    // and one starting at x 10 are apart.
    bool overlaps(const Rect& o) const { return o.l < r && o.r > l && o.b < t && o.t > b; }
};

// ax and ay say which point of the picture lies on (x, y), as fractions from its bottom-left
// corner. A picture of 200 x 100 pixels with (0.5, 0) at (300, 50) covers x 250 to 350 and y 50 to
// 100.
Rect placed(const std::string& file, float ax, float ay, float x, float y) {
    PngSize sz = pngSize(FileUtils::getInstance()->fullPathForFilename(file));
    const float w = sz.w / 2.0f, h = sz.h / 2.0f;
    return {x - ax * w, y - ay * h, x - ax * w + w, y - ay * h + h};
}

}  // namespace

// After a win the double-up button stands on the spin button's top edge; it must not hide any
// side line button of the machine.
TEST_F(AssetManifest, DoubleUpButtonLeavesTheSideLineButtonsUncovered) {
    for (int s = 1; s <= 6; ++s) {
        ValueMap pts = positions(s);
        ValueMap info = stageInfo(s);
        const ValueMap& spin = sub(pts, "btSpin");
        const float sx = numf(spin, "x") + 44, sy = numf(spin, "y");
        const Rect spinRect = placed(byStage("BT_spinhold01", s), 0.5f, 0.5f, sx, sy);
        // A picture that was not found would have no height; the double-up button would then be
        // placed from the wrong edge and the comparison would mean nothing.
        ASSERT_GT(spinRect.t, spinRect.b) << tag(s);
        // Anchored at its bottom centre, so it starts where the spin button ends and grows
        // upwards.
        const Rect du = placed(hd("btn_double_up_normal"), 0.5f, 0.0f, sx, spinRect.t);
        ASSERT_GT(du.t, du.b);
        const ValueMap& img = sub(info, "ImageInfo");
        // Each side has its own position, button count, index list and picture records; the tuple
        // keeps the four keys together so that one loop serves both sides.
        for (auto [key, countKey, idxKey, imgKey] :
             {std::tuple{"btSide1", "SideLeftLineSystemNum", "LeftLineIdxs", "LeftImgInfo"},
              std::tuple{"btSide2", "SideRightLineSystemNum", "RightLineIdxs", "RightImgInfo"}}) {
            const ValueMap& e = sub(pts, key);
            const int x = static_cast<int>(numf(e, "x") + 44), y = static_cast<int>(numf(e, "y"));
            const int dy = static_cast<int>(numf(e, "diffy"));
            const ValueMap& recs = sub(img, imgKey);
            for (int i = 0; i < num(info, countKey); ++i) {
                // The number this button stands for; the record with the same LineIdx names its
                // picture.
                const int threshold = num(sub(info, idxKey), fmt("item%d", i));
                std::string base;
                // Looked up by number instead of walking the map, so the search goes item0, item1,
                // item2 whatever order the map keeps, and the first match wins.
                for (int k = 0; k < static_cast<int>(recs.size()); ++k) {
                    const ValueMap& rec = sub(recs, fmt("item%d", k));
                    base = rec.at("ImageName").asString();  // the last one when none matches
                    if (num(rec, "LineIdx") == threshold)
                        break;
                }
                // Anchored at its top-left corner, with each further button dy lower: from y 280
                // with dy 30, button 2 has its top at 220.
                const Rect button = placed(byStage(base + "_02", s), 0.0f, 1.0f,
                                           static_cast<float>(x), static_cast<float>(y - dy * i));
                EXPECT_FALSE(du.overlaps(button)) << tag(s) << " " << key << " button " << i;
            }
        }
    }
}
