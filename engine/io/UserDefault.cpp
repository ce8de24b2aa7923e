/*
 * Keeps the settings in a map that is filled from the file on first access. Reads go through
 * find() and writes through set() or deleteValueForKey(), and these call load() first. Changes
 * only raise m_dirty; flush() turns the map into a property list and replaces the file.
 */
#include "engine/io/UserDefault.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFile.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Plist.h"

namespace engine {
namespace {

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it.
        slot.reset(new UserDefault());
    }
    return slot.get();
}

// Pointers from an earlier getInstance() dangle after this.
void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

std::string UserDefault::filePath() const {
    return FileUtils::getInstance()->getWritablePath() + "/" + kFileName;
}

void UserDefault::load() {
    if (m_loaded) {
        return;
    }
    // Set before reading, so a failed read is not tried again by this instance.
    m_loaded = true;
    const std::string path = filePath();
    // Leftovers of a flush that a crash cut off; the store file itself is whole.
    removeStaleTemporaries(path);
    DataFileRead read = readDataDictionary(path);
    m_values = std::move(read.values);
    // Remembered for flush(), which must not replace contents that were never seen.
    m_unreadable = read.status == PlistStatus::Unreadable;
}

// The pointer goes into m_values and is good only until that entry is erased or the store
// destroyed.
const Value* UserDefault::find(const std::string& key) {
    load();
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value) {
    load();
    auto it = m_values.find(key);
    // Setting an equal value leaves the store unchanged, which saves a file write.
    if (it != m_values.end() && it->second == value) {
        return;
    }
    m_values[key] = std::move(value);
    m_dirty = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    // The default covers a missing key only; a value of another type goes through asBool().
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Value(value));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void UserDefault::deleteValueForKey(const std::string& key) {
    load();
    if (m_values.erase(key) > 0) {
        m_dirty = true;
    }
}

bool UserDefault::flush() {
    load();
    if (!m_dirty) {
        return true;
    }
    if (m_unreadable) {
        logWarning(
            "UserDefault: not writing \"%s\": it could not be read when the store was loaded",
            filePath().c_str());
        return false;
    }
    if (!writeFileAtomically(filePath(), serializePlist(Value(m_values)))) {
        return false;
    }
    // Cleared only after a successful write, so a later flush() tries again.
    m_dirty = false;
    return true;
}

}  // namespace engine
