/*
 * Answers layout queries by name or payline number from one cached table. Each query goes through
 * loadTable, which resolves the file's path and parses it again only when the stage or that path
 * has changed. Points are kept in the table without the tall-layout shift and gain it in shifted
 * on the way out. getUserDefaults goes round the cache and reads the file directly.
 */
#include "paylines/PositionSetting.h"

#include <cstdio>
#include <cstring>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "paylines/PositionTable.h"

namespace {

// The checked table, keyed by the stage and the file it came from (so a change of stage or of
// search paths reads the right file).
struct CachedTable {
    bool loaded = false;
    int stage = -1;
    std::string path;
    PositionTable table;
};

CachedTable& cache() {
    static CachedTable c;
    return c;
}

std::string tableName() {
    return AppSettings::getStageTag(g_nGameStage) + "_pts.plist";
}

// The reference points into the cache, and a later reload overwrites that same table, so copy
// values out instead of holding it across a change of stage.
const PositionTable& loadTable(bool force) {
    CachedTable& c = cache();
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    const std::string name = tableName();
    std::string path = fu->fullPathForFilename(name);
    if (force || !c.loaded || path != c.path || c.stage != g_nGameStage) {
        c.table = readPositionTable(fu->getValueMapFromFile(path),
                                    shippedPositionTable(g_nGameStage), name);
        // Moved only here because the comparison and the file read above still need the path.
        c.path = std::move(path);
        c.stage = g_nGameStage;
        c.loaded = true;
    }
    return c.table;
}

// Adds the shift exactly once: a stored x of 100 is answered as 144, and a default point as (44,
// 0).
engine::Vec2 shifted(const PositionPoint& p) {
    return {p.x + PositionSetting::kTallShiftX, p.y};
}

const PositionColumn* column(const PositionTable& t, const char* name) {
    if (std::strcmp(name, "btSide1") == 0) {
        return &t.side1;
    }
    if (std::strcmp(name, "btSide2") == 0) {
        return &t.side2;
    }
    return nullptr;
}

}  // namespace

void PositionSetting::defineUserDefaults() {
    loadTable(true);
}

engine::ValueMap PositionSetting::getUserDefaults() {
    return engine::FileUtils::getInstance()->getValueMapFromFile(tableName());
}

engine::Vec2 PositionSetting::returnPosition(const char* name) {
    const PositionTable& t = loadTable(false);
    if (std::strcmp(name, "btSpin") == 0) {
        return shifted(t.spin);
    }
    if (std::strcmp(name, "btMaxLine") == 0) {
        return shifted(t.maxLine);
    }
    if (std::strcmp(name, "labelBalance") == 0) {
        return shifted(t.labelBalance);
    }
    if (const PositionColumn* c = column(t, name)) {
        return shifted({c->x, c->y});
    }
    engine::logWarning("PositionSetting: no point \"%s\" in a position table", name);
    return shifted({});
}

float PositionSetting::returnDiffY(const char* name) {
    const PositionColumn* c = column(loadTable(false), name);
    if (c == nullptr) {
        engine::logWarning("PositionSetting: no column \"%s\" in a position table", name);
        return 0.0f;
    }
    return c->diffy;
}

engine::Vec2 PositionSetting::returnLineSystemPosition(int p) {
    const PositionTable& t = loadTable(false);
    // Payline numbers start at 1, so this test keeps p - 1 within the filled corners; 0 and
    // anything above lineCount get the shifted origin.
    if (p < 1 || p > t.lineCount) {
        return shifted({});
    }
    return shifted(t.lines[static_cast<size_t>(p - 1)]);
}
