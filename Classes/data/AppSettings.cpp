#include "data/AppSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "host/GameUtils.h"
#include "math/Levels.h"
#include "math/LobbyRules.h"

using engine::Value;
using engine::ValueMap;

namespace {

std::string floatText(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

std::string intText(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i", v);
    return buf;
}

const char* boolText(bool v) {
    return v ? "1" : "0";
}

// The text of a key, or nothing when the key is missing or holds no plain value (a
// dictionary or an array where text belongs counts as missing, with a log line).
std::optional<std::string> textFor(const ValueMap& profile, const std::string& key) {
    auto it = profile.find(key);
    if (it == profile.end()) {
        return std::nullopt;
    }
    const Value& v = it->second;
    if (v.isMap() || v.isVector() || v.isNull()) {
        engine::log("AppSettings: \"%s\" holds no text; using its default", key.c_str());
        return std::nullopt;
    }
    return v.asString();
}

std::optional<long long> parseLeadingInteger(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str()) {
        return std::nullopt;
    }
    return v;
}

int readInt(const std::string& key, int fallback) {
    std::optional<std::string> text = textFor(AppSettings::getUserDefaults(), key);
    if (!text) {
        return fallback;
    }
    std::optional<long long> v = parseLeadingInteger(*text);
    if (!v) {
        engine::log("AppSettings: \"%s\" is not a number (\"%.40s\"); using %i", key.c_str(),
                    text->c_str(), fallback);
        return fallback;
    }
    if (*v > std::numeric_limits<int>::max() || *v < std::numeric_limits<int>::min()) {
        int clamped = *v > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        engine::log("AppSettings: \"%s\" %.40s is out of range; using %i", key.c_str(),
                    text->c_str(), clamped);
        return clamped;
    }
    return static_cast<int>(*v);
}

double readDouble(const std::string& key, double fallback) {
    std::optional<std::string> text = textFor(AppSettings::getUserDefaults(), key);
    if (!text) {
        return fallback;
    }
    char* end = nullptr;
    double v = std::strtod(text->c_str(), &end);
    if (end == text->c_str()) {
        engine::log("AppSettings: \"%s\" is not a number (\"%.40s\"); using %f", key.c_str(),
                    text->c_str(), fallback);
        return fallback;
    }
    return v;
}

bool readBool(const std::string& key, bool fallback) {
    std::optional<std::string> text = textFor(AppSettings::getUserDefaults(), key);
    return text ? Value(*text).asBool() : fallback;
}

int clampInt(const char* key, int v, int lo, int hi) {
    if (v < lo || v > hi) {
        int clamped = v < lo ? lo : hi;
        engine::log("AppSettings: \"%s\" %i is out of range; using %i", key, v, clamped);
        return clamped;
    }
    return v;
}

// Non-finite amounts are not amounts: they read as the default. Others are clamped.
double saneAmount(const char* key, double v, double fallback, double hi) {
    if (!std::isfinite(v)) {
        engine::log("AppSettings: \"%s\" is not a finite number; using %f", key, fallback);
        return fallback;
    }
    if (v < 0.0 || v > hi) {
        double clamped = v < 0.0 ? 0.0 : hi;
        engine::log("AppSettings: \"%s\" %f is out of range; using %f", key, v, clamped);
        return clamped;
    }
    return v;
}

}  // namespace

std::string AppSettings::profilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + kProfileFileName;
}

void AppSettings::defineUserDefaults() {
    const std::string path = profilePath();
    // A save cut off by a crash can leave its temporary behind; the profile itself is whole.
    engine::removeStaleTemporaries(path);
    engine::DataFileRead existing = engine::readDataDictionary(path);
    if (existing.status == engine::PlistStatus::Ok) {
        return;
    }
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    std::string templatePath = fu->fullPathForFilename(kProfileFileName);
    engine::PlistDocument tmpl = engine::readPlistFile(templatePath);
    if (templatePath.empty() || tmpl.status != engine::PlistStatus::Ok || !tmpl.root.isMap()) {
        engine::log("AppSettings: no usable profile template \"%s\"; the profile stays absent",
                    kProfileFileName);
        return;
    }
    (void)save(tmpl.root.asMap());
}

ValueMap AppSettings::getUserDefaults() {
    return engine::readDataDictionary(profilePath()).values;
}

bool AppSettings::save(const ValueMap& profile) {
    return engine::FileUtils::getInstance()->writeValueMapToFile(profile, profilePath());
}

void AppSettings::setText(const std::string& key, const std::string& text) {
    ValueMap profile = getUserDefaults();
    profile[key] = Value(text);
    (void)save(profile);
}

void AppSettings::setStageFlag(int stageIdx, bool unlocked) {
    setText(getStageTag(stageIdx), boolText(unlocked));
}

bool AppSettings::getStageFlag(int stageIdx) {
    bool stored = readBool(getStageTag(stageIdx), false);
    bool host = GameUtils::getInstance()->unlockAllStage();
    return stored || host;
}

std::string AppSettings::getStageTag(int stageIdx) {
    return "stage" + intText(stageIdx + 1);
}

void AppSettings::setBalance(double balance) {
    setText("balance", floatText(balance));
}

double AppSettings::getBalance() {
    return saneAmount("balance", readDouble("balance", 100000.0), 100000.0, kMaxCoins);
}

void AppSettings::setBooster(int boosters) {
    setText("booster", intText(boosters));
}

int AppSettings::getBooster() {
    return clampInt("booster", readInt("booster", 100), 0, kMaxBoosters);
}

void AppSettings::setLevel(int level) {
    setText("level", intText(level));
}

int AppSettings::getLevel() {
    return clampInt("level", readInt("level", 1), slotmath::kMinLevel, slotmath::kMaxLevel);
}

void AppSettings::setAppload(bool loaded) {
    setText("appLoad", boolText(loaded));
}

bool AppSettings::getAppload() {
    return readBool("appLoad", false);
}

void AppSettings::setSumTotalBets(double experience) {
    setText("sumofTotalBet", floatText(experience));
}

double AppSettings::getSumTotalBets() {
    return saneAmount("sumofTotalBet", readDouble("sumofTotalBet", 0.0), 0.0, kMaxCoins);
}

void AppSettings::setDailyDateInfo(int year, int month, int day) {
    ValueMap profile = getUserDefaults();
    profile["year"] = Value(intText(year));
    profile["month"] = Value(intText(month));
    profile["day"] = Value(intText(day));
    (void)save(profile);
}

int AppSettings::getYear() {
    return readInt("year", -1);
}
int AppSettings::getMonth() {
    return readInt("month", -1);
}
int AppSettings::getDay() {
    return readInt("day", -1);
}

void AppSettings::setDailyBonusInfo(int day) {
    setText("dailyBonusStage", intText(day));
}

int AppSettings::getDailyBonusInfo() {
    return readInt("dailyBonusStage", 0);
}

int AppSettings::getDailyValue(int day) {
    return slotmath::dailyBonusValue(day);
}

void AppSettings::setLineBet(double lineBet) {
    setText("lineBet", floatText(lineBet));
}

double AppSettings::getLineBet() {
    return saneAmount("lineBet", readDouble("lineBet", 1.0), 1.0, kMaxLineBet);
}

void AppSettings::setSoundState(bool on) {
    setText("soundState", boolText(on));
}
bool AppSettings::getSoundState() {
    return readBool("soundState", false);
}
void AppSettings::setMusicState(bool on) {
    setText("musicState", boolText(on));
}
bool AppSettings::getMusicState() {
    return readBool("musicState", false);
}

void AppSettings::setThemeSelectIdx(int stageNumber) {
    setText("themeIdx", intText(stageNumber));
}

int AppSettings::getThemeSelectIdx() {
    int idx = readInt("themeIdx", 1);
    if (idx < 1 || idx > kStageCount) {
        engine::log("AppSettings: \"themeIdx\" %i is out of range; using 1", idx);
        return 1;
    }
    return idx;
}

void AppSettings::setCurrentDate(const std::string& text) {
    setText("currentTime", text);
}

std::optional<std::string> AppSettings::getOldDate() {
    return textFor(getUserDefaults(), "currentTime");
}

void AppSettings::setBonusTime(int seconds) {
    setText("bonusTime", intText(seconds));
}

int AppSettings::getBonusTime() {
    return readInt("bonusTime", 0);
}

void AppSettings::setCurCoinBooster(int boosters) {
    setText("curbooster", intText(boosters));
}

int AppSettings::getCurCoinBooster() {
    return clampInt("curbooster", readInt("curbooster", 0), 0, kMaxBoosters);
}
