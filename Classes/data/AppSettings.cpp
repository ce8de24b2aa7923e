#include "data/AppSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"
#include "math/Levels.h"
#include "math/LobbyRules.h"

using engine::Value;
using engine::ValueMap;

namespace {

std::string floatText(double v) {
    return engine::formatFixed(v, 6);  // "%f", whatever the locale
}

std::string intText(int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i", v);
    return buf;
}

const char* boolText(bool v) {
    return v ? "1" : "0";
}

// The profile as it was read once, with every save since: the game's view of the file.
struct KeptProfile {
    std::string path;  // the file the copy belongs to; "" when nothing is kept
    std::string file;  // where it is read and written: path, or the file a link there names
    ValueMap values;
    engine::PlistStatus found = engine::PlistStatus::NotFound;  // what the reading found
    bool unreadable = false;  // the file could not be read: it is never saved over
    std::string readFailure;  // why
    // The file holds exactly `values`: it was read whole, or the last save went through. While
    // it does, a save that would change nothing is not written.
    bool onDisk = false;
    int saveErrno = 0;  // why the last save failed; 0 when it went through
};

std::function<void(int)>& saveFailedHandler() {
    static std::function<void(int)> handler;
    return handler;
}

KeptProfile& kept() {
    static KeptProfile k;
    return k;
}

// Reads the profile at `path` afresh.
void loadProfile(const std::string& path) {
    KeptProfile& k = kept();
    std::string why;
    const std::optional<std::string> file = engine::resolveFileLink(path, &why);
    if (!file) {
        // A link that leads nowhere: a fresh profile there would hide where the player's went.
        k = KeptProfile{};
        k.path = path;
        k.found = engine::PlistStatus::Unreadable;
        k.unreadable = true;
        k.readFailure = why;
        engine::logWarning(
            "AppSettings: cannot read \"%s\" (%s); left as it is and not written over",
            path.c_str(), why.c_str());
        return;
    }
    engine::DataFileRead read = engine::readDataDictionary(*file);
    k.path = path;
    k.file = *file;
    k.values = std::move(read.values);
    k.found = read.status;
    k.unreadable = read.status == engine::PlistStatus::Unreadable;
    k.readFailure = k.unreadable ? read.error : std::string();
    k.onDisk = read.status == engine::PlistStatus::Ok;
    k.saveErrno = 0;
}

// The kept profile of the current writable folder, read on first use.
KeptProfile& profile() {
    const std::string path = AppSettings::profilePath();
    if (kept().path != path) {
        loadProfile(path);
    }
    return kept();
}

// The value of a key when it holds a plain value; nothing when the key is missing or holds a
// dictionary or an array (that case with a log line naming the default used).
const Value* plainValue(const std::string& key, const std::string& fallback) {
    const ValueMap& values = profile().values;
    auto it = values.find(key);
    if (it == values.end()) {
        return nullptr;
    }
    const Value& v = it->second;
    if (v.isMap() || v.isVector() || v.isNull()) {
        engine::logWarning("AppSettings: \"%s\" holds no text; using %s", key.c_str(),
                           fallback.c_str());
        return nullptr;
    }
    return &v;
}

std::optional<std::string> textFor(const std::string& key) {
    const Value* v = plainValue(key, "nothing");
    return v ? std::optional<std::string>(v->asString()) : std::nullopt;
}

// Puts each key's text into the kept profile. True when the file must be written for it: a
// text changed, or the file may not hold the kept profile.
bool putTexts(std::initializer_list<std::pair<std::string, std::string>> entries) {
    KeptProfile& k = profile();
    bool changed = !k.onDisk;
    for (const auto& [key, text] : entries) {
        Value& slot = k.values[key];
        if (slot.type() != Value::Type::String || slot.asString() != text) {
            slot = Value(text);
            changed = true;
        }
    }
    return changed;
}

// The key's whole number within [lo, hi]: the default when it holds none, the nearer bound
// (one log line naming it) when it lies outside.
int readInt(const std::string& key, int fallback, int lo = std::numeric_limits<int>::min(),
            int hi = std::numeric_limits<int>::max()) {
    const Value* v = plainValue(key, intText(fallback));
    if (!v) {
        return fallback;
    }
    std::optional<int64_t> n;
    if (v->type() == Value::Type::Integer || v->type() == Value::Type::Boolean) {
        n = v->asInt64();
    } else if (v->type() == Value::Type::Real) {
        const double d = v->asDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e18) {
            n = static_cast<int64_t>(d);
        }
    } else {
        n = engine::parseDecimalInteger(v->asString());
    }
    if (!n) {
        engine::logWarning("AppSettings: \"%s\" is not a whole number (\"%.40s\"); using %i",
                           key.c_str(), v->asString().c_str(), fallback);
        return fallback;
    }
    if (*n < lo || *n > hi) {
        const int clamped = *n < lo ? lo : hi;
        engine::logWarning("AppSettings: \"%s\" %.40s is out of range; using %i", key.c_str(),
                           v->asString().c_str(), clamped);
        return clamped;
    }
    return static_cast<int>(*n);
}

double readDouble(const std::string& key, double fallback) {
    const Value* v = plainValue(key, floatText(fallback));
    if (!v) {
        return fallback;
    }
    std::optional<double> d;
    if (v->type() == Value::Type::String) {
        d = engine::parseDecimalReal(v->asString());
    } else {
        d = v->asDouble();  // a number kept as a number; saneAmount checks it
    }
    if (!d) {
        engine::logWarning("AppSettings: \"%s\" is not a number (\"%.40s\"); using %f", key.c_str(),
                           v->asString().c_str(), fallback);
        return fallback;
    }
    return *d;
}

bool readBool(const std::string& key, bool fallback) {
    const Value* v = plainValue(key, boolText(fallback));
    return v ? v->asBool() : fallback;
}

// Non-finite amounts are not amounts: they read as the default. Others are clamped.
double saneAmount(const char* key, double v, double fallback, double hi) {
    if (!std::isfinite(v)) {
        engine::logWarning("AppSettings: \"%s\" is not a finite number; using %f", key, fallback);
        return fallback;
    }
    if (v < 0.0 || v > hi) {
        double clamped = v < 0.0 ? 0.0 : hi;
        engine::logWarning("AppSettings: \"%s\" %f is out of range; using %f", key, v, clamped);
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
    std::string why;
    engine::removeStaleTemporaries(engine::resolveFileLink(path, &why).value_or(path));
    loadProfile(path);
    // A readable profile is never touched, and one that could not be read is left alone.
    if (kept().found == engine::PlistStatus::Ok || kept().unreadable) {
        return;
    }
    engine::FileUtils* fu = engine::FileUtils::getInstance();
    std::string templatePath = fu->fullPathForFilename(kProfileFileName);
    engine::PlistDocument tmpl = fu->readResourcePlist(templatePath);
    if (templatePath.empty() || tmpl.status != engine::PlistStatus::Ok || !tmpl.root.isMap()) {
        engine::logWarning(
            "AppSettings: no usable profile template \"%s\"; the profile stays absent",
            kProfileFileName);
        return;
    }
    (void)save(tmpl.root.asMap());
}

std::optional<std::string> AppSettings::readFailure() {
    const KeptProfile& k = profile();
    return k.unreadable ? std::optional<std::string>(k.readFailure) : std::nullopt;
}

void AppSettings::forgetKeptProfile() {
    kept() = KeptProfile{};
}

ValueMap AppSettings::getUserDefaults() {
    return profile().values;
}

bool AppSettings::save(const ValueMap& values) {
    KeptProfile& k = profile();
    k.values = values;
    return writeKept();
}

bool AppSettings::writeKept() {
    KeptProfile& k = profile();
    if (k.unreadable) {
        engine::logWarning("AppSettings: not saving \"%s\": it could not be read (%s)",
                           k.path.c_str(), k.readFailure.c_str());
        return false;
    }
    errno = 0;
    k.onDisk = engine::FileUtils::getInstance()->writeValueMapToFile(k.values, k.file);
    k.saveErrno = k.onDisk ? 0 : (errno != 0 ? errno : EIO);
    if (!k.onDisk && saveFailedHandler()) {
        saveFailedHandler()(k.saveErrno);
    }
    return k.onDisk;
}

void AppSettings::setText(const std::string& key, const std::string& text) {
    if (putTexts({{key, text}})) {
        (void)writeKept();
    }
}

void AppSettings::setStageFlag(int stageIdx, bool unlocked) {
    setText(getStageTag(stageIdx), boolText(unlocked));
}

bool AppSettings::getStageFlag(int stageIdx) {
    return readBool(getStageTag(stageIdx), false);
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

void AppSettings::setBalanceAndBooster(double balance, int boosters) {
    if (putTexts({{"balance", floatText(balance)}, {"booster", intText(boosters)}})) {
        (void)writeKept();
    }
}

int AppSettings::getBooster() {
    return readInt("booster", 100, 0, kMaxBoosters);
}

void AppSettings::setLevel(int level) {
    setText("level", intText(level));
}

int AppSettings::getLevel() {
    return readInt("level", 1, slotmath::kMinLevel, slotmath::kMaxLevel);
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

void AppSettings::holdSumTotalBets(double experience) {
    (void)putTexts({{"sumofTotalBet", floatText(experience)}});
}

void AppSettings::keepLevelUp(int level, double experience) {
    if (putTexts({{"level", intText(level)}, {"sumofTotalBet", floatText(experience)}})) {
        kept().onDisk = false;  // the next save writes them
    }
}

double AppSettings::getSumTotalBets() {
    return saneAmount("sumofTotalBet", readDouble("sumofTotalBet", 0.0), 0.0, kMaxCoins);
}

void AppSettings::setDailyDateInfo(int year, int month, int day) {
    if (putTexts({{"year", intText(year)}, {"month", intText(month)}, {"day", intText(day)}})) {
        (void)writeKept();
    }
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
    const double lineBet = readDouble("lineBet", 1.0);
    if (!std::isfinite(lineBet)) {
        engine::logWarning("AppSettings: \"lineBet\" is not a finite number; using 1");
        return 1.0;
    }
    return lineBet;  // the stage puts it on the ladder within the level (and says so)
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
void AppSettings::setQuickStop(bool on) {
    setText("quickStop", boolText(on));
}
bool AppSettings::quickStop() {
    return readBool("quickStop", false);
}
void AppSettings::setTurbo(bool on) {
    setText("turbo", boolText(on));
}
bool AppSettings::turbo() {
    return readBool("turbo", false);
}

void AppSettings::setThemeSelectIdx(int stageNumber) {
    setText("themeIdx", intText(stageNumber));
}

int AppSettings::getThemeSelectIdx() {
    int idx = readInt("themeIdx", 1);
    if (idx < 1 || idx > kStageCount) {
        engine::logWarning("AppSettings: \"themeIdx\" %i is out of range; using 1", idx);
        return 1;
    }
    return idx;
}

void AppSettings::setCurrentDate(const std::string& text) {
    setText("currentTime", text);
}

std::optional<std::string> AppSettings::getOldDate() {
    return textFor("currentTime");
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
    return readInt("curbooster", 0, 0, kMaxBoosters);
}

void AppSettings::setBonusTimer(const std::string& currentTime, int seconds) {
    if (putTexts({{"currentTime", currentTime}, {"bonusTime", intText(seconds)}})) {
        (void)writeKept();
    }
}

void AppSettings::keepBonusTimer(const std::string& currentTime, int seconds) {
    if (putTexts({{"currentTime", currentTime}, {"bonusTime", intText(seconds)}})) {
        kept().onDisk = false;  // the next save writes the file, whatever it changes
    }
}

namespace {

std::string roundOwedKey(int stageIdx) {
    return "roundOwed" + intText(stageIdx + 1);
}

// Takes the key out of the kept profile; the next save writes the file without it.
void dropKept(const std::string& key) {
    if (profile().values.erase(key) > 0) {
        kept().onDisk = false;
    }
}

}  // namespace

void AppSettings::keepRoundOwed(int stageIdx, const std::string& text) {
    if (text.empty()) {
        dropKept(roundOwedKey(stageIdx));
    } else if (putTexts({{roundOwedKey(stageIdx), text}})) {
        kept().onDisk = false;  // the next save writes it
    }
}

std::optional<std::string> AppSettings::getRoundOwed(int stageIdx) {
    return textFor(roundOwedKey(stageIdx));
}

double AppSettings::takeOlderOwedLevelGift() {
    if (profile().values.count("levelGiftOwed") == 0) {
        return 0.0;
    }
    const double coins =
        saneAmount("levelGiftOwed", readDouble("levelGiftOwed", 0.0), 0.0, kMaxCoins);
    dropKept("levelGiftOwed");
    return coins;
}

void AppSettings::setLatestTime(std::int64_t seconds) {
    setText("latestTime", std::to_string(seconds));
}

std::optional<std::int64_t> AppSettings::getLatestTime() {
    const std::optional<std::string> text = textFor("latestTime");
    return text ? engine::parseDecimalInteger(*text) : std::nullopt;
}

void AppSettings::setSaveFailedHandler(std::function<void(int)> handler) {
    saveFailedHandler() = std::move(handler);
}

std::optional<int> AppSettings::saveFailure() {
    const KeptProfile& k = profile();
    return k.saveErrno != 0 ? std::optional<int>(k.saveErrno) : std::nullopt;
}

bool AppSettings::saveKept() {
    return profile().onDisk || writeKept();
}

bool AppSettings::retrySave() {
    KeptProfile& k = profile();
    if (k.saveErrno == 0) {
        return true;
    }
    return writeKept();
}
