/*
 * Reads a property list and sorts the outcome: usable values, a file left alone, or a damaged file
 * moved aside. `values` is filled only when the root is a dictionary.
 */
#include "engine/io/DataFile.h"

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine {

DataFileRead readDataDictionary(const std::string& path) {
    DataFileRead out;
    PlistDocument doc = readPlistFile(path);
    out.status = doc.status;
    out.error = doc.error;
    if (doc.status == PlistStatus::NotFound) {
        return out;
    }
    if (doc.status == PlistStatus::Unreadable) {
        logWarning("FileUtils: cannot read \"%s\" (%s); left as it is and not written over",
                   path.c_str(), doc.error.c_str());
        return out;
    }
    if (doc.status == PlistStatus::Ok && doc.root.isMap()) {
        out.values = doc.root.asMap();
        return out;
    }
    if (doc.status == PlistStatus::Ok) {
        // The file parsed but holds the wrong kind of root, so it is treated like a broken one and
        // moved aside below.
        out.status = PlistStatus::Malformed;
        out.error = "not a dictionary";
    }
    out.movedTo = moveFileAside(path, out.error);
    return out;
}

}  // namespace engine
