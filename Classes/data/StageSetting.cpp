/*
 * Keeps a writable copy of the current machine's stage description and looks up replacement
 * picture indices in it. The path is built anew from the global stage number on each call, so
 * changing that number switches the copy at once. defineUserDefaults has to run for a machine
 * before lookups can find its entries; the lookups themselves create nothing.
 */
#include "data/StageSetting.h"

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

using engine::Value;
using engine::ValueMap;

namespace {

std::string descriptionName() {
    return AppSettings::getStageTag(g_nGameStage) + "_info.plist";
}

}  // namespace

std::string StageSetting::storePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + descriptionName();
}

void StageSetting::defineUserDefaults() {
    const std::string path = storePath();
    // A copy cut off by a crash can leave its temporary behind; the copy itself is whole.
    engine::removeStaleTemporaries(path);
    // Statuses other than these two go on to make a fresh copy.
    const engine::PlistStatus found = engine::readDataDictionary(path).status;
    if (found == engine::PlistStatus::Ok || found == engine::PlistStatus::Unreadable) {
        return;  // a copy the player has, or one that cannot be read now: left alone
    }
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    std::string source = fu->fullPathForFilename(descriptionName());
    if (source.empty()) {
        return;  // fullPathForFilename has said which file is missing
    }
    engine::PlistDocument doc = fu->readResourcePlist(source);
    // A plist can parse well and still have another kind of root, so the root is tested before
    // asMap is used on it below.
    if (doc.status != engine::PlistStatus::Ok || !doc.root.isMap()) {
        engine::logWarning(
            "StageSetting: stage description \"%s\" is not usable (%s); no copy made",
            source.c_str(), doc.error.empty() ? "not a dictionary" : doc.error.c_str());
        return;
    }
    (void)fu->writeValueMapToFile(doc.root.asMap(), path);
}

ValueMap StageSetting::getUserDefaults() {
    return engine::readDataDictionary(storePath()).values;
}

int StageSetting::getReplaceIdx(int item) {
    // Held in a local because the references taken below may point into it.
    const ValueMap store = getUserDefaults();
    const std::string key = "item" + std::to_string(item);
    const Value& top = engine::valueFor(store, key);
    // A dictionary or array under this key is no index, so the search goes on in "SymbolInfo".
    // With "item3" set to 7 the answer for item 3 is 7, whatever "SymbolInfo" holds.
    if (!top.isNull() && !top.isMap() && !top.isVector()) {
        return top.asInt();
    }
    const Value& entry = engine::valueFor(engine::valueFor(store, "SymbolInfo").asMap(), key);
    return engine::valueFor(entry.asMap(), "replaceIdx").asInt();
}
