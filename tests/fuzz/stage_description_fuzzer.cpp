// Fuzzes the stage description loader: any bytes that read as a property list give a line
// layout the reels and the payline drawings can use without a check of their own: at most 25
// paylines, every cell on its reel, button lists as long as their counts say.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "paylines/LineSystemLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogEchoToStderr(false), true);
    (void)quiet;
    engine::PlistDocument doc =
        engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (doc.status != engine::PlistStatus::Ok) {
        return 0;
    }
    const slotmath::LineLayout layout =
        LineSystemLoader::readLineLayout(doc.root.asMap(), "stage1_info.plist");
    const bool counts = layout.maxLines >= 0 && layout.maxLines <= slotmath::kMaxLineSystems &&
                        layout.maxLines == static_cast<int>(layout.paylines.size()) &&
                        layout.leftCount >= 0 && layout.leftCount <= slotmath::kMaxLineSystems &&
                        layout.rightCount >= 0 && layout.rightCount <= slotmath::kMaxLineSystems;
    if (!counts) {
        std::abort();
    }
    for (const slotmath::Payline& line : layout.paylines) {
        if (!slotmath::isValidPayline(line)) {
            std::abort();
        }
    }
    const size_t left = static_cast<size_t>(layout.leftCount);
    const size_t right = static_cast<size_t>(layout.rightCount);
    if ((left > 0 && (layout.leftImages.size() != left || layout.leftThresholds.size() != left)) ||
        (right > 0 &&
         (layout.rightImages.size() != right || layout.rightThresholds.size() != right))) {
        std::abort();
    }
    return 0;
}
