#pragma once
// Reading a dictionary the player's progress depends on (the profile, a settings store, a
// writable copy of a data file).
//
// A missing file (ENOENT) reads as an empty dictionary without a word. A file read whole that
// is not a property list holding a dictionary is damaged: it is moved aside under a
// time-stamped name with one log line (see moveFileAside), so it is never overwritten, and
// the caller goes on with an empty dictionary, i.e. with its defaults. Any other failure (no
// permission, no descriptors left, an I/O error, something that is not a file in the way)
// says nothing about the file: it is left where it is with one log line, the status is
// Unreadable, and the caller must not write over it, since what it holds is unknown.

#include <string>

#include "engine/base/Value.h"
#include "engine/io/Plist.h"

namespace engine {

struct DataFileRead {
    ValueMap values;
    PlistStatus status = PlistStatus::NotFound;  // what was found at the path
    std::string error;                           // why it could not be used ("" when Ok)
    std::string movedTo;                         // where a damaged file now is ("" if none)
};

DataFileRead readDataDictionary(const std::string& path);

}  // namespace engine
