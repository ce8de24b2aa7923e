#include "paylines/PositionSetting.h"

#include <cstdio>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/io/FileUtils.h"

namespace {

// The parsed table, keyed by the file it came from (so a change of stage or of search paths
// reads the right file).
struct CachedTable {
    std::string path;
    engine::ValueMap table;
};

CachedTable& cache() {
    static CachedTable c;
    return c;
}

std::string tableName() {
    return AppSettings::getStageTag(g_nGameStage) + "_pts.plist";
}

const engine::ValueMap& loadTable(bool force) {
    CachedTable& c = cache();
    std::string path = engine::FileUtils::getInstance()->fullPathForFilename(tableName());
    if (force || path != c.path) {
        c.table = engine::FileUtils::getInstance()->getValueMapFromFile(path);
        c.path = std::move(path);
    }
    return c.table;
}

engine::Vec2 shiftedPoint(const engine::ValueMap& entry) {
    return {engine::valueFor(entry, "x").asFloat() + PositionSetting::kTallShiftX,
            engine::valueFor(entry, "y").asFloat()};
}

}  // namespace

void PositionSetting::defineUserDefaults() {
    loadTable(true);
}

engine::ValueMap PositionSetting::getUserDefaults() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(tableName());
}

engine::Vec2 PositionSetting::returnPosition(const char* name) {
    return shiftedPoint(engine::valueFor(loadTable(false), name).asMap());
}

float PositionSetting::returnDiffY(const char* name) {
    return engine::valueFor(engine::valueFor(loadTable(false), name).asMap(), "diffy").asFloat();
}

engine::Vec2 PositionSetting::returnLineSystemPosition(int p) {
    char key[24];
    std::snprintf(key, sizeof key, "line%i", p);
    const engine::ValueMap& lines = engine::valueFor(loadTable(false), "lineInfo").asMap();
    return shiftedPoint(engine::valueFor(lines, key).asMap());
}
