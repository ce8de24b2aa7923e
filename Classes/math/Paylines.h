// A machine's paylines and side line buttons as plain data, read from its stage description
// and shared by the stage and the simulator.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "math/Draw.h"

namespace slotmath {

// A machine has room for this many paylines and this many side buttons on each edge.
inline constexpr int kMaxLineSystems = 25;

// One payline: the 1-based cell (1-15) it crosses on each reel, reel 1 first.
struct Payline {
    std::array<int, kReelCount> cells{};
    int lineNum = 2;  // the "lines" value of the file
};

// True when a 1-based cell lies on the 0-based reel: reel + 1, reel + 6 or reel + 11.
constexpr bool isCellOnReel(int cell, int reel) {
    return cell >= 1 && cell <= kCellCount && (cell - 1) % kReelCount == reel;
}

constexpr bool isValidPayline(const Payline& line) {
    for (int r = 0; r < kReelCount; ++r) {
        if (!isCellOnReel(line.cells[static_cast<std::size_t>(r)], r)) {
            return false;
        }
    }
    return true;
}

// The picture record of a side button: its image base name and the threshold it belongs to.
struct SideButtonImage {
    std::string imageName;
    int lineIdx = 0;
};

// Everything a stage description says about lines and buttons.
struct LineLayout {
    int maxLines = 0;  // M: the machine's paylines (equals paylines.size())
    int leftCount = 0;
    int rightCount = 0;
    std::vector<SideButtonImage> leftImages;   // leftCount entries, file order
    std::vector<SideButtonImage> rightImages;  // rightCount entries
    std::vector<std::string> leftThresholds;   // the file's texts, read as integers when used
    std::vector<std::string> rightThresholds;
    std::vector<Payline> paylines;  // payline p (1-based) is entry p - 1
};

// Index of a side button's picture record: the first record whose lineIdx equals the
// threshold, else the last record; -1 when the side has no records.
inline int findImageForThreshold(const std::vector<SideButtonImage>& images, int threshold) {
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (images[i].lineIdx == threshold) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(images.size()) - 1;
}

}  // namespace slotmath
