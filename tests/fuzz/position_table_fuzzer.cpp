// Fuzzes the position-table loader: whatever a table holds, every point the stage lays out
// lies on the screen and every vertical step is finite and no larger than the screen.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Plist.h"
#include "paylines/PositionTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogEchoToStderr(false), true);
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    // The first byte picks the machine whose shipped table backs the file up.
    const int stage = data[0] % PositionTable::kStageCount;
    engine::PlistDocument doc =
        engine::parsePlist(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    const PositionTable t =
        readPositionTable(doc.root.asMap(), shippedPositionTable(stage), "stage_pts.plist");
    const bool columnsOk = std::isfinite(t.side1.diffy) && std::isfinite(t.side2.diffy) &&
                           std::fabs(t.side1.diffy) <= PositionTable::kScreenHeight &&
                           std::fabs(t.side2.diffy) <= PositionTable::kScreenHeight;
    if (!isOnScreen(t.spin) || !isOnScreen(t.maxLine) || !isOnScreen(t.labelBalance) ||
        !isOnScreen({t.side1.x, t.side1.y}) || !isOnScreen({t.side2.x, t.side2.y}) || !columnsOk ||
        t.lineCount < shippedPositionTable(stage).lineCount ||
        t.lineCount > PositionTable::kMaxLines) {
        std::abort();
    }
    for (int p = 0; p < t.lineCount; ++p) {
        if (!isOnScreen(t.lines[static_cast<size_t>(p)])) {
            std::abort();
        }
    }
    return 0;
}
