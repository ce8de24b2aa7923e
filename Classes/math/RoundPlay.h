// The round played with instant answers: every pop-up closed at once, the wheel stopped on a
// sector drawn from the caller's generator, the advert finished at once. This is how the
// simulator plays the stage's own round (RoundMachine.h) without its pictures.
#pragma once

#include "math/RoundMachine.h"

namespace slotmath {

// A wallet no stake exhausts: the simulator measures the game, not a player's purse.
inline constexpr Wallet kBottomlessWallet{1e300, 1 << 30};

// A wheel's prize. The wheel starts on a uniformly drawn sector and, for any moment of Stop,
// travels the same number of sectors from every start (turnWheel), so its resting sector is
// uniform too: drawing that sector stands for the moment of Stop. `below(n)` is uniform in
// [0, n).
template <class Generator>
int drawWheelPrize(Generator& gen) {
    return wheelPrizeAtSector(static_cast<int>(gen.below(kWheelSectors)));
}

// The wheels' generator of a run seeded `seed`: a stream of its own, apart from the windows'.
inline Xoshiro256 wheelGenerator(std::uint64_t seed) {
    return Xoshiro256(seed ^ 0x77686565'6c5f7072ULL);
}

// Plays one paid spin and everything it starts, from an idle machine back to idle, and
// answers its tally. `wheel` draws the wheels' prizes (a generator of its own, so the windows
// do not depend on how many wheels turned).
// `out` receives every event's intents (its clear() is called before each event's).
template <class Scratch, class Generator, class Out>
const RoundTally& playPaidRound(BasicRoundMachine<Scratch>& machine, Generator& wheel,
                                const Wallet& wallet, Out& out) {
    machine.spinAsked(wallet, out);
    // The phases are tested in the order a round most often meets them (most spins stop and
    // are done), with plain tests rather than a jump table, whose one indirect branch would
    // be mispredicted on nearly every step.
    for (;;) {
        const RoundPhase phase = machine.phase();
        if (phase == RoundPhase::Spinning) {
            machine.reelsStopped(out);
        } else if (phase == RoundPhase::Idle) {
            if (machine.overlay() != Popup::None) {  // a spin the wallet could not pay
                machine.popupClosed(machine.overlay(), Choice::Close, out);
            }
            return machine.tally();
        } else if (phase == RoundPhase::Presenting) {
            if (machine.overlay() != Popup::None) {
                machine.popupClosed(machine.overlay(), Choice::Close, out);
            } else {
                machine.popupClosed(machine.showing(), Choice::Close, out);
            }
        } else if (phase == RoundPhase::Wheel) {
            machine.wheelPrize(drawWheelPrize(wheel), out);
        } else {  // FreeSpinDue
            if (machine.advertShowing()) {
                machine.advertFinished(out);
            }
            machine.spinAsked(wallet, out);
        }
    }
}

template <class Scratch, class Generator>
const RoundTally& playPaidRound(BasicRoundMachine<Scratch>& machine, Generator& wheel,
                                const Wallet& wallet = kBottomlessWallet) {
    NoIntents out;  // the tally says what the round did
    return playPaidRound(machine, wheel, wallet, out);
}

}  // namespace slotmath
