#include "engine/io/DataFile.h"

#include "engine/io/AtomicFile.h"

namespace engine {

DataFileRead readDataDictionary(const std::string& path) {
    DataFileRead out;
    PlistDocument doc = readPlistFile(path);
    out.status = doc.status;
    if (doc.status == PlistStatus::NotFound) {
        return out;
    }
    if (doc.status == PlistStatus::Ok && doc.root.isMap()) {
        out.values = doc.root.asMap();
        return out;
    }
    if (doc.status == PlistStatus::Ok) {
        out.status = PlistStatus::Malformed;
        doc.error = "not a dictionary";
    }
    out.movedTo = moveFileAside(path, doc.error);
    return out;
}

}  // namespace engine
