/*
 * Checks how a stage description, a nested map of text values, becomes a LineLayout with paylines,
 * button pictures and button thresholds. Small maps built in memory cover a good description, one
 * damaged in a single place per case, and an empty one; the last test then loads the six real
 * stage files. Log capture is part of the checks, since good data must load silently and damaged
 * data must name the file and the key. In the damaged cases the layout must still agree with
 * itself: its counts match its lists and each remaining payline is valid.
 */
#include "paylines/LineSystemLoader.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "paylines/LineInfo.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Builds one "LineSystemInfo" entry, with one cell number per reel from left to right and `lines`
// as the payline's number. The numbers are passed as text, so the loader's parsing is exercised
// too.
ValueMap payline(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5,
                 const char* lines) {
    ValueMap pixels{{"pixel1", Value(p1)},
                    {"pixel2", Value(p2)},
                    {"pixel3", Value(p3)},
                    {"pixel4", Value(p4)},
                    {"pixel5", Value(p5)}};
    return ValueMap{{"pixels", Value(pixels)}, {"lines", Value(lines)}};
}

// Builds one button picture record. `idx` is the threshold that findImageForThreshold later looks
// for.
ValueMap image(const char* name, const char* idx) {
    return ValueMap{{"ImageName", Value(name)}, {"LineIdx", Value(idx)}};
}

// Two paylines, two left buttons, one right button.
ValueMap smallStage() {
    // The counts at the top must match the items listed further down, or the loader logs and
    // adjusts. Both left pictures carry threshold 1 although the left buttons are 1 and 7, which
    // leaves 7 without a record of its own for the lookup checks.
    return ValueMap{
        {"MaxLineSystemNum", Value("2")},
        {"SideLeftLineSystemNum", Value("2")},
        {"SideRightLineSystemNum", Value("1")},
        {"ImageInfo",
         Value(ValueMap{{"LeftImgInfo", Value(ValueMap{{"item0", Value(image("a", "1"))},
                                                       {"item1", Value(image("b", "1"))}})},
                        {"RightImgInfo", Value(ValueMap{{"item0", Value(image("c", "2"))}})}})},
        {"LeftLineIdxs", Value(ValueMap{{"item0", Value("1")}, {"item1", Value("7")}})},
        {"RightLineIdxs", Value(ValueMap{{"item0", Value("2")}})},
        {"LineSystemInfo",
         Value(ValueMap{{"item0", Value(payline("6", "7", "8", "9", "10", "1"))},
                        {"item1", Value(payline("1", "7", "13", "9", "5", "2"))}})},
    };
}

}  // namespace

TEST(LineSystemLoader, ReadsLinesButtonsAndThresholds) {
    // The capture has to exist before the load, because it is the loading that writes the log
    // lines.
    engine::LogCapture log;
    const slotmath::LineLayout layout =
        LineSystemLoader::readLineLayout(smallStage(), "small.plist");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(layout.maxLines, 2);
    EXPECT_EQ(layout.paylines[0].cells, (std::array<int, 5>{6, 7, 8, 9, 10}));
    EXPECT_EQ(layout.paylines[1].cells, (std::array<int, 5>{1, 7, 13, 9, 5}));
    EXPECT_EQ(layout.paylines[1].lineNum, 2);
    ASSERT_EQ(layout.leftImages.size(), 2u);
    EXPECT_EQ(layout.leftImages[1].imageName, "b");
    EXPECT_EQ(layout.leftThresholds, (std::vector<std::string>{"1", "7"}));
    EXPECT_EQ(layout.rightThresholds, (std::vector<std::string>{"2"}));
    // Button picture lookup: the first record with the threshold, else the last record.
    EXPECT_EQ(slotmath::findImageForThreshold(layout.leftImages, 1), 0);
    // No record has threshold 7, so the lookup falls back to the last one, index 1. Threshold 1
    // matches both records and yields the first, index 0.
    EXPECT_EQ(slotmath::findImageForThreshold(layout.leftImages, 7), 1);
    // With no records there is nothing to fall back to and the result is -1, so a caller must
    // check it before using it as an index.
    EXPECT_EQ(slotmath::findImageForThreshold({}, 7), -1);
}

TEST(LineSystemLoader, BadDataReadsAsSoundDefaultsWithOneLogLineEach) {
    struct Case {
        const char* name;
        ValueMap root;
        int maxLines;
        int left;
        const char* logged;  // a fragment of the expected log line
    };
    // Each map below is a fresh copy of the good stage with one thing damaged, so an expected log
    // line can have just one cause.
    ValueMap noLines = smallStage();
    noLines.erase("LineSystemInfo");
    ValueMap noCount = smallStage();
    noCount.erase("MaxLineSystemNum");
    ValueMap tooMany = smallStage();
    // Only two left buttons are listed. After the cap at 25 the picture and threshold lists must
    // still have 25 entries, so the loader has to fill the other 23 itself.
    tooMany["SideLeftLineSystemNum"] = Value("40");
    ValueMap offReel = smallStage();
    offReel["LineSystemInfo"].mapRef()["item1"] = Value(payline("1", "8", "13", "9", "5", "2"));
    ValueMap outside = smallStage();
    outside["LineSystemInfo"].mapRef()["item0"] = Value(payline("6", "7", "8", "9", "20", "1"));
    ValueMap missingPixel = smallStage();
    missingPixel["LineSystemInfo"].mapRef()["item0"].mapRef()["pixels"].mapRef().erase("pixel3");
    ValueMap garbage = smallStage();
    // Text that is not a number reads as 0, which is why the expected line says the value is 0 and
    // not that the number is missing.
    garbage["MaxLineSystemNum"] = Value("two");
    ValueMap moreThanListed = smallStage();
    moreThanListed["MaxLineSystemNum"] = Value("3");
    // A bad payline costs only itself: damaging either item0 or item1 takes the count from 2 to 1
    // and leaves the left buttons at 2. Without a usable count or without the section there are no
    // paylines at all.
    const Case cases[] = {
        {"missing section", noLines, 0, 2, "missing section \"LineSystemInfo\""},
        {"missing number", noCount, 0, 2, "missing number \"MaxLineSystemNum\""},
        {"count above 25 capped", tooMany, 2, 25,
         "\"SideLeftLineSystemNum\" = 40 is more than 25; capped"},
        {"cell not on its reel", offReel, 1, 2, "has cell 8 for reel 2"},
        {"cell outside 1-15", outside, 1, 2, "has cell 20 for reel 5"},
        {"missing pixel", missingPixel, 1, 2,
         "missing number \"LineSystemInfo/item0/pixels/pixel3\""},
        {"text that is not a number", garbage, 0, 2, "\"MaxLineSystemNum\" is 0"},
        {"count beyond the listed lines", moreThanListed, 2, 2,
         "missing payline \"LineSystemInfo/item2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so a line logged by an earlier case cannot satisfy this one.
        engine::LogCapture log;
        const slotmath::LineLayout layout = LineSystemLoader::readLineLayout(c.root, "bad.plist");
        EXPECT_EQ(layout.maxLines, c.maxLines);
        // Code that loops to maxLines relies on this equality, so the loader must lower the count
        // whenever it leaves out a payline.
        EXPECT_EQ(static_cast<int>(layout.paylines.size()), layout.maxLines);
        for (const slotmath::Payline& line : layout.paylines) {
            EXPECT_TRUE(slotmath::isValidPayline(line));
        }
        EXPECT_EQ(layout.leftCount, c.left);
        EXPECT_EQ(static_cast<int>(layout.leftImages.size()), layout.leftCount);
        EXPECT_EQ(static_cast<int>(layout.leftThresholds.size()), layout.leftCount);
        bool found = false;
        for (const std::string& line : log.lines()) {
            // File name and fragment must occur in the same line, so that a message can be traced
            // to its file.
            found = found || (line.find("bad.plist") != std::string::npos &&
                              line.find(c.logged) != std::string::npos);
        }
        EXPECT_TRUE(found) << "no log line with: " << c.logged;
    }
}

TEST(LineSystemLoader, MissingFileReadsEmpty) {
    engine::LogCapture log;
    // An empty map stands for a file that could not be read.
    const slotmath::LineLayout layout =
        LineSystemLoader::readLineLayout(ValueMap{}, "stage9_info.plist");
    EXPECT_EQ(layout.maxLines, 0);
    EXPECT_TRUE(layout.leftImages.empty());
    EXPECT_TRUE(
        log.contains("stage9_info.plist: no stage description; the machine has no paylines"));
    // Stage indices count from 0 and file names from 1, so index 3 gives "stage4_info.plist".
    EXPECT_EQ(LineSystemLoader::stageInfoFileName(3), "stage4_info.plist");
}

TEST(LineSystemLoader, TheSixStageFilesLoadCleanly) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Paths are resolved from the source tree, so this test reads the real stage files whatever
    // the working directory.
    files->setResourceRoot(QUORREL_SOURCE_DIR);
    files->setSearchPaths({"res/stageinfo"});
    const int expectedLines[] = {9, 15, 20, 25, 20, 25};
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage + 1);
        engine::LogCapture log;
        const slotmath::LineLayout layout = LineSystemLoader::loadLineLayout(stage);
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_EQ(layout.maxLines, expectedLines[stage]);
        // Equal cell patterns collapse in the set. If two paylines ran over the same cells, its
        // size would fall below maxLines.
        std::set<std::array<int, 5>> distinct;
        for (const slotmath::Payline& line : layout.paylines) {
            EXPECT_TRUE(slotmath::isValidPayline(line));
            distinct.insert(line.cells);
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), layout.maxLines);
        for (const auto* side : {&layout.leftThresholds, &layout.rightThresholds}) {
            for (const std::string& t : *side) {
                // The thresholds are kept as text, and std::stoi throws on text that does not
                // start with a number, which would fail the test too.
                const int n = std::stoi(t);
                EXPECT_GE(n, 1);
                EXPECT_LE(n, layout.maxLines);
            }
        }
        // Every button has a picture record of its own threshold, and the last button on
        // the right selects all lines.
        for (std::size_t i = 0; i < layout.leftThresholds.size(); ++i) {
            const int idx = slotmath::findImageForThreshold(layout.leftImages,
                                                            std::stoi(layout.leftThresholds[i]));
            // An index alone proves little, since the lookup falls back to the last record.
            // Comparing the record's own lineIdx shows that it was a real match.
            EXPECT_EQ(layout.leftImages[static_cast<std::size_t>(idx)].lineIdx,
                      std::stoi(layout.leftThresholds[i]));
        }
        EXPECT_EQ(std::stoi(layout.rightThresholds.back()), layout.maxLines);
    }
    // Drops the root and search path set above, so that they do not carry over to other tests in
    // the same process.
    engine::FileUtils::destroyInstance();
}
