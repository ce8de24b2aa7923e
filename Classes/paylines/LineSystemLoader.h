// LineSystemLoader: reads the line part of a stage description ("stageN_info.plist") into the
// plain layout the stage and the simulator share.
//
// Damaged data never reaches the reels: a missing file or section reads as empty and a missing
// number as 0, each with one log line naming the file and key; counts are capped at 25; a
// payline whose cell is outside 1-15 or not on its reel is dropped with a log line, and the
// machine's line count is the number of paylines kept. Nothing is indexed out of range
// whatever the file holds.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "math/Paylines.h"

class LineSystemLoader {
  public:
    // "stage1_info.plist" ... "stage6_info.plist" for stage index 0-5.
    static std::string stageInfoFileName(int stageIndex);

    // Reads a stage description dictionary; `fileName` only names the file in log lines.
    static slotmath::LineLayout readLineLayout(const engine::ValueMap& root,
                                               const std::string& fileName);

    // Resolves the stage's file through the resource search paths and reads it.
    static slotmath::LineLayout loadLineLayout(int stageIndex);

    // Integer of a stored value by the leading-integer rule (optional sign, then digits;
    // anything else 0). Integer and real values read as their whole part.
    static int readInt(const engine::Value& value);
};
