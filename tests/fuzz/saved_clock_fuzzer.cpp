// Fuzzes the parser of the saved clock ("currentTime"): any text gives six fields without a
// crash, and the fields written again read back as the same six.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "math/CollectTimer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const slotmath::SavedClock clock = slotmath::parseSavedClock(text);
    if (slotmath::parseSavedClock(slotmath::formatSavedClock(clock)) != clock) {
        std::abort();
    }
    (void)slotmath::collectSecondsLeft(clock.second, clock.minute, 3600);
    return 0;
}
