/*
 * Answers each switch with one lookup in a newly fetched profile map, testing that the key exists
 * before its value becomes a bool.
 */
#include "stage/ReelOptions.h"

#include <string>

#include "data/AppSettings.h"

namespace {

bool profileFlag(const std::string& key) {
    const engine::ValueMap profile = AppSettings::getUserDefaults();
    const auto it = profile.find(key);
    return it != profile.end() && it->second.asBool();
}

}  // namespace

bool ReelOptions::quickStop() {
    return profileFlag("quickStop");
}

bool ReelOptions::turbo() {
    return profileFlag("turbo");
}
