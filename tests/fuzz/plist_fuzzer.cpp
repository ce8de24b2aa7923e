// Fuzzes the property-list reader: any bytes either read as a document or are refused as
// malformed, without a crash, a hang or a sanitizer report; and a document that reads is
// written and read back to the very same text (the writer's output is a fixed point).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/io/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    engine::PlistDocument doc = engine::parsePlist(input);
    if (doc.status != engine::PlistStatus::Ok) {
        if (doc.status != engine::PlistStatus::Malformed || !doc.root.isNull()) {
            std::abort();
        }
        return 0;
    }
    std::string written = engine::serializePlist(doc.root);
    engine::PlistDocument again = engine::parsePlist(written);
    if (again.status != engine::PlistStatus::Ok) {
        std::fprintf(stderr, "written document does not read back: %s\n%s\n", again.error.c_str(),
                     written.c_str());
        std::abort();
    }
    if (engine::serializePlist(again.root) != written) {
        std::fprintf(stderr, "written document changes on a second round trip\n%s\n",
                     written.c_str());
        std::abort();
    }
    return 0;
}
