/*
 * Pins the list that resourceSearchPaths() returns: its length, its freedom from duplicates and
 * the place of selected entries. Order is checked by index, from the head through the per-stage
 * blocks to the tail, so inserting a folder shifts the numbers here.
 */
#include "app/ResourcePaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Gives -1 for a missing path. The neighbour check below still fails if both folders are missing,
// since -1 is not -1 + 1.
std::ptrdiff_t indexOf(const std::vector<std::string>& paths, const std::string& p) {
    auto it = std::find(paths.begin(), paths.end(), p);
    return it == paths.end() ? -1 : it - paths.begin();
}

TEST(ResourcePaths, TheLaunchListInOrder) {
    const std::vector<std::string> paths = resourceSearchPaths();
    // The sum follows the list's blocks and comes to 91. The first four make 37, which is why
    // "Stage" is at index 37 and the stage folders start at 38.
    ASSERT_EQ(paths.size(), 3u + 6u + 2u + 26u + 1u + 6u * 8u + 5u);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());

    const std::vector<std::string> head(paths.begin(), paths.begin() + 12);
    EXPECT_EQ(head,
              (std::vector<std::string>{
                  "res", "res/icon", "res/images", "res/Images/iPad", "res/Images/iPad/Others",
                  "res/Images/iPad/Stage", "res/Images/iPhone", "res/Images/iPhone/Others",
                  "res/Images/iPhone/Stage", "res/images/iphone_retina",
                  "res/images/iphone_retina/Others", "res/images/iphone_retina/Others/AddFunds"}));
    EXPECT_EQ(indexOf(paths, "res/images/iphone_retina/Others/NewResources/DoubleUp"),
              indexOf(paths, "res/images/iphone_retina/Others/NewResources") + 1);
    EXPECT_EQ(paths[36], "res/images/iphone_retina/Others/TotalBonusScreen");
    EXPECT_EQ(paths[37], "res/images/iphone_retina/Stage");
    const std::string stage3 = "res/images/iphone_retina/Stage/Stage_3";
    const std::ptrdiff_t s3 = indexOf(paths, stage3);
    // A stage takes eight entries, its own folder and seven parts, so the third one starts at 38 +
    // 16 = 54.
    ASSERT_EQ(s3, 38 + 2 * 8);
    const char* parts[] = {"Layer",           "Line_Frame",      "Symbols",     "Symbols/bonus",
                           "Symbols/booster", "Symbols/scatter", "Symbols/wild"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(paths[static_cast<size_t>(s3 + 1 + i)], stage3 + "/" + parts[i]);
    }
    const std::vector<std::string> tail(paths.end() - 5, paths.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"res/sound", "res/sound/allsound", "res/sound/stage",
                                              "res/fonts", "res/stageinfo"}));
}

}  // namespace
