/*
 * Turns a stage's property list into a LineLayout, filling in or dropping entries that are missing
 * or wrong. loadLineLayout reads the file and readLineLayout walks its sections: counts first,
 * then side button pictures and thresholds, which are filled up to their count, then paylines,
 * which are dropped when unusable. The helpers section, number and cappedCount replace a bad value
 * with an empty map, 0 or a limit and log it, so the callers go on without error codes. Their path
 * and file name arguments serve the log texts.
 */
#include "paylines/LineSystemLoader.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "math/Symbols.h"

namespace {

std::string itemKey(int i) {
    return "item" + std::to_string(i);
}

// A dictionary under `key`; empty, with one log line, when it is missing or not a dictionary.
const engine::ValueMap& section(const engine::ValueMap& parent, const std::string& key,
                                const std::string& fileName, const std::string& path) {
    // Static because a reference to it is returned; a local map would be gone by the time the
    // caller reads it.
    static const engine::ValueMap kEmpty;
    const engine::Value& value = engine::valueFor(parent, key);
    if (!value.isMap()) {
        engine::logWarning("%s: missing section \"%s\"; read as empty", fileName.c_str(),
                           (path + key).c_str());
        return kEmpty;
    }
    return value.asMap();
}

// A number under `key`; 0, with one log line, when it is missing.
int number(const engine::ValueMap& parent, const std::string& key, const std::string& fileName,
           const std::string& path) {
    const engine::Value& value = engine::valueFor(parent, key);
    // A value of another kind goes on to readInt, so a number stored as text counts as present.
    if (value.isNull() || value.isMap() || value.isVector()) {
        engine::logWarning("%s: missing number \"%s\"; read as 0", fileName.c_str(),
                           (path + key).c_str());
        return 0;
    }
    return LineSystemLoader::readInt(value);
}

// The upper limit also bounds the lists and loops sized from the count; a negative count has to
// become 0 because the callers cast it to size_t.
int cappedCount(int count, const char* key, const std::string& fileName) {
    if (count > slotmath::kMaxLineSystems) {
        engine::logWarning("%s: \"%s\" = %d is more than %d; capped", fileName.c_str(), key, count,
                           slotmath::kMaxLineSystems);
        return slotmath::kMaxLineSystems;
    }
    if (count < 0) {
        engine::logWarning("%s: \"%s\" = %d is negative; read as 0", fileName.c_str(), key, count);
        return 0;
    }
    return count;
}

std::vector<slotmath::SideButtonImage> readImages(const engine::ValueMap& images, int count,
                                                  const std::string& fileName,
                                                  const std::string& path) {
    std::vector<slotmath::SideButtonImage> out;
    out.reserve(static_cast<size_t>(count));
    // One record is added per index even when its entry is missing, so record i stays item i of
    // the file and the list ends with count elements.
    for (int i = 0; i < count; ++i) {
        const engine::ValueMap& entry = section(images, itemKey(i), fileName, path);
        slotmath::SideButtonImage image;
        const engine::Value& name = engine::valueFor(entry, "ImageName");
        if (name.isString()) {
            image.imageName = name.asString();
        } else if (!entry.empty()) {
            engine::logWarning("%s: missing text \"%s%s/ImageName\"; read as empty",
                               fileName.c_str(), path.c_str(), itemKey(i).c_str());
        }
        // A missing entry was already logged by section; skipping it here avoids a second log line
        // and leaves the image's default number.
        if (!entry.empty()) {
            image.lineIdx = number(entry, "LineIdx", fileName, path + itemKey(i) + "/");
        }
        out.push_back(std::move(image));
    }
    return out;
}

// Thresholds stay text, as the file gives them; a gap becomes "0", so the list still has count
// elements in file order.
std::vector<std::string> readThresholds(const engine::ValueMap& idxs, int count,
                                        const std::string& fileName, const std::string& path) {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const engine::Value& value = engine::valueFor(idxs, itemKey(i));
        if (value.isNull() || value.isMap() || value.isVector()) {
            engine::logWarning("%s: missing number \"%s%s\"; read as 0", fileName.c_str(),
                               path.c_str(), itemKey(i).c_str());
            out.emplace_back("0");
        } else {
            out.push_back(value.asString());
        }
    }
    return out;
}

}  // namespace

std::string LineSystemLoader::stageInfoFileName(int stageIndex) {
    char name[32];
    // Stage index 0 gives "stage1_info.plist".
    std::snprintf(name, sizeof name, "stage%d_info.plist", stageIndex + 1);
    return name;
}

int LineSystemLoader::readInt(const engine::Value& value) {
    if (value.isString()) {
        return slotmath::leadingInt(value.asString().c_str());
    }
    return value.asInt();
}

slotmath::LineLayout LineSystemLoader::readLineLayout(const engine::ValueMap& root,
                                                      const std::string& fileName) {
    slotmath::LineLayout layout;
    // One warning here stands for all the gaps that an empty map would report further on.
    if (root.empty()) {
        engine::logWarning("%s: no stage description; the machine has no paylines",
                           fileName.c_str());
        return layout;
    }
    const int lines =
        cappedCount(number(root, "MaxLineSystemNum", fileName, ""), "MaxLineSystemNum", fileName);
    layout.leftCount = cappedCount(number(root, "SideLeftLineSystemNum", fileName, ""),
                                   "SideLeftLineSystemNum", fileName);
    layout.rightCount = cappedCount(number(root, "SideRightLineSystemNum", fileName, ""),
                                    "SideRightLineSystemNum", fileName);

    if (layout.leftCount + layout.rightCount > 0) {
        const engine::ValueMap& imageInfo = section(root, "ImageInfo", fileName, "");
        if (!imageInfo.empty()) {
            if (layout.leftCount > 0) {
                layout.leftImages =
                    readImages(section(imageInfo, "LeftImgInfo", fileName, "ImageInfo/"),
                               layout.leftCount, fileName, "ImageInfo/LeftImgInfo/");
            }
            if (layout.rightCount > 0) {
                layout.rightImages =
                    readImages(section(imageInfo, "RightImgInfo", fileName, "ImageInfo/"),
                               layout.rightCount, fileName, "ImageInfo/RightImgInfo/");
            }
        }
        // Still empty when ImageInfo is missing or empty: default records then fill the list, so
        // its size equals leftCount either way.
        if (layout.leftImages.empty()) {
            layout.leftImages.resize(static_cast<size_t>(layout.leftCount));
        }
        if (layout.rightImages.empty()) {
            layout.rightImages.resize(static_cast<size_t>(layout.rightCount));
        }
    }
    if (layout.leftCount > 0) {
        layout.leftThresholds = readThresholds(section(root, "LeftLineIdxs", fileName, ""),
                                               layout.leftCount, fileName, "LeftLineIdxs/");
    }
    if (layout.rightCount > 0) {
        layout.rightThresholds = readThresholds(section(root, "RightLineIdxs", fileName, ""),
                                                layout.rightCount, fileName, "RightLineIdxs/");
    }

    if (lines > 0) {
        const engine::ValueMap& info = section(root, "LineSystemInfo", fileName, "");
        // An empty section ends the loop at once, so a missing LineSystemInfo gives one warning
        // rather than one per payline.
        for (int k = 0; k < lines && !info.empty(); ++k) {
            const std::string path = "LineSystemInfo/" + itemKey(k) + "/";
            const engine::Value& entryValue = engine::valueFor(info, itemKey(k));
            if (!entryValue.isMap()) {
                engine::logWarning("%s: missing payline \"%s\"; dropped", fileName.c_str(),
                                   ("LineSystemInfo/" + itemKey(k)).c_str());
                continue;
            }
            const engine::ValueMap& entry = entryValue.asMap();
            const engine::ValueMap& pixels = section(entry, "pixels", fileName, path);
            slotmath::Payline line;
            // The flag also ends the loop below, so the first wrong cell drops the payline and its
            // other cells stay unread.
            bool valid = !pixels.empty();
            for (int r = 0; r < slotmath::kReelCount && valid; ++r) {
                const std::string key = "pixel" + std::to_string(r + 1);
                const int cell = number(pixels, key, fileName, path + "pixels/");
                line.cells[static_cast<size_t>(r)] = cell;
                // As the message says, reel 3 (r = 2) takes cell 3, 8 or 13. A missing pixel has
                // been read as 0, which fits no reel and so drops the payline too.
                if (!slotmath::isCellOnReel(cell, r)) {
                    engine::logWarning(
                        "%s: payline \"%s\" has cell %d for reel %d (must be %d, %d or %d); "
                        "dropped",
                        fileName.c_str(), ("LineSystemInfo/" + itemKey(k)).c_str(), cell, r + 1,
                        r + 1, r + 6, r + 11);
                    valid = false;
                }
            }
            if (!valid) {
                continue;
            }
            // A missing line number does not drop the payline; it is kept with 0.
            line.lineNum = number(entry, "lines", fileName, path);
            layout.paylines.push_back(line);
        }
    }
    // Counts the paylines kept, not those declared: with 20 declared and 2 dropped it is 18. The
    // list closes up over the gaps, so a payline's index may differ from its item number.
    layout.maxLines = static_cast<int>(layout.paylines.size());
    // The count is also 0 when the number was missing or negative; the warning about that has then
    // been logged before this one.
    if (lines == 0) {
        engine::logWarning("%s: \"MaxLineSystemNum\" is 0; the machine has no paylines",
                           fileName.c_str());
    } else if (layout.maxLines != lines) {
        engine::logWarning("%s: %d of %d paylines usable; the machine plays %d lines",
                           fileName.c_str(), layout.maxLines, lines, layout.maxLines);
    }
    return layout;
}

slotmath::LineLayout LineSystemLoader::loadLineLayout(int stageIndex) {
    const std::string fileName = stageInfoFileName(stageIndex);
    const engine::ValueMap root = engine::FileUtils::getInstance()->getValueMapFromFile(fileName);
    return readLineLayout(root, fileName);
}
