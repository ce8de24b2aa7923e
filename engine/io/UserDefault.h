#pragma once
// UserDefault: a small key-value settings store kept in "UserDefault.plist" in the writable
// folder.
//
// Values are held in memory after the first read; setters change memory only and flush()
// writes the whole store atomically (nothing is written when nothing changed). A missing key
// reads as the given default. A store file that cannot be parsed is moved aside (see
// moveFileAside) with one log line and the store starts empty; one that could not be read at
// all (see DataFile.h) is left alone and never written over by this store. Temporaries of a
// flush that a crash cut off are removed at that first read. Main thread only.

#include <string>

#include "engine/base/Value.h"

namespace engine {

class UserDefault {
  public:
    static constexpr const char* kFileName = "UserDefault.plist";

    static UserDefault* getInstance();
    // Drops the in-memory store without writing; the next getInstance() reads the file again
    // from the writable folder of that moment. For tests and for a changed writable folder.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes pending changes; false when the write failed or is refused (the changes stay
    // pending).
    bool flush();

    std::string filePath() const;

  private:
    UserDefault() = default;
    void load();
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);

    bool m_loaded = false;
    bool m_dirty = false;
    bool m_unreadable = false;  // the file was there but could not be read: never flushed over
    ValueMap m_values;
};

}  // namespace engine
