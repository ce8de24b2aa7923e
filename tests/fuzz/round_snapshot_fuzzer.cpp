// Fuzzes the reading of a saved round (the profile's "roundOwed<N>"): any text is a snapshot
// or none without a crash; a snapshot read is written back as the same text; and a fresh
// machine either refuses it or carries the round on to idle, taking no stake, within a bounded
// number of answers.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/RoundSnapshotText.h"
#include "math/RoundMachine.h"
#include "math/RoundPlay.h"
#include "tests/math/RoundTestWindows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<slotmath::RoundSnapshot> s = parseRoundSnapshot(text);
    if (!s) {
        return 0;
    }
    const std::string written = formatRoundSnapshot(*s);
    const std::optional<slotmath::RoundSnapshot> again = parseRoundSnapshot(written);
    if (!again || formatRoundSnapshot(*again) != written) {
        std::abort();
    }
    static const std::vector<slotmath::Payline> lines = roundtest::threeRows();
    slotmath::RoundMachine machine(lines, 1);
    machine.setProgress({});
    slotmath::RoundIntents out;
    if (!machine.restore(*s, out)) {
        return 0;
    }
    slotmath::Xoshiro256 wheel(1);
    for (int step = 0; !machine.isIdle(); ++step) {
        for (const slotmath::RoundIntent& i : out) {
            if (i.kind == slotmath::IntentKind::TakeStake || step > 200000) {
                std::abort();
            }
        }
        switch (machine.phase()) {
            case slotmath::RoundPhase::Spinning:
                machine.reelsStopped(out);
                break;
            case slotmath::RoundPhase::Wheel:
                machine.wheelPrize(slotmath::drawWheelPrize(wheel), out);
                break;
            case slotmath::RoundPhase::FreeSpinDue:
                machine.spinAsked({}, out);
                break;
            default:
                machine.popupClosed(machine.showing(), slotmath::Choice::Close, out);
                break;
        }
    }
    return 0;
}
