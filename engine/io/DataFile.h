#pragma once
// Reading a dictionary the player's progress depends on (the profile, a settings store, a
// writable copy of a data file).
//
// A missing file reads as an empty dictionary without a word. A file that is there but cannot
// be used (not a property list, not a dictionary, unreadable) is never overwritten later:
// it is moved aside under a time-stamped name with one log line (see moveFileAside), and the
// caller goes on with an empty dictionary, i.e. with its defaults.

#include <string>

#include "engine/base/Value.h"
#include "engine/io/Plist.h"

namespace engine {

struct DataFileRead {
    ValueMap values;
    PlistStatus status = PlistStatus::NotFound;  // what was found at the path
    std::string movedTo;                         // where a damaged file now is ("" if none)
};

DataFileRead readDataDictionary(const std::string& path);

}  // namespace engine
