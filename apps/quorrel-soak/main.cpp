// quorrel-soak: the whole game played long and killed while it plays, through the headless
// driver of the real program.
//
//   quorrel-soak [--game PATH] [--spins N] [--jobs J] [--kills N] [--full-disk N] [--seed S]
//                [--data-dir DIR]
//
// --spins N plays N spins across the six machines (a new game process per stretch of spins,
// machines in turn): random bets, lines and boosters, random taps on the buttons of whatever
// pop-up is in front, now and then the background; --jobs J players do so side by side, each
// on its own data folder. After every round it checks that the
// machine is idle again within a bounded virtual time, that the balance is the start plus the
// coin ledger's changes, and that the profile on disk holds the game's balance and boosters.
// It prints spins, features reached by kind, stuck rounds, mismatches, peak resident memory
// and its growth within a run.
//
// --kills N kills the game with SIGKILL N times at random moments while it plays; after each
// kill the profile must parse, hold the ledger's balance (or one change more, which the next
// launch's reconcile line brings into the ledger) and the next launch must play on. Then it
// kills the game while a round owes free spins, the bonus wheel, its total or boosters (one of
// each for every 15 kills), and each restart on that machine must carry the round on and pay
// what it owed exactly once.
//
// --full-disk N plays on a small tmpfs of its own (root only; skipped elsewhere) and fills it
// N times: on the full disk every spin is refused with the notice and the ledger never gets
// ahead of the profile; once there is room again play goes on with start + ledger = balance
// = profile, and a restart finds it so.
//
// Exits 0 when nothing went wrong, 1 on any fault, 2 on bad options.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Soak.h"

namespace {

std::string defaultGame() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) {
        return "quorrel";
    }
    const std::filesystem::path self(std::string(buf, static_cast<size_t>(n)));
    return (self.parent_path().parent_path() / "quorrel" / "quorrel").string();
}

bool parseCount(const char* text, long long max, long long* out) {
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > max) {
        return false;
    }
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    soak::SoakOptions o;
    o.game = defaultGame();
    for (int i = 1; i < argc; i += 2) {  // every option takes a value
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        long long n = 0;
        if (a == "--game" && v != nullptr) {
            o.game = v;
        } else if (a == "--data-dir" && v != nullptr) {
            o.dataDir = v;
        } else if (a == "--spins" && v != nullptr && parseCount(v, 100000000, &n)) {
            o.spins = n;
        } else if (a == "--kills" && v != nullptr && parseCount(v, 1000000, &n)) {
            o.kills = n;
        } else if (a == "--full-disk" && v != nullptr && parseCount(v, 1000, &n)) {
            o.fullDisks = n;
        } else if (a == "--jobs" && v != nullptr && parseCount(v, 64, &n) && n >= 1) {
            o.jobs = static_cast<int>(n);
        } else if (a == "--seed" && v != nullptr && parseCount(v, 1LL << 62, &n)) {
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--help" || a == "-h") {
            std::puts(
                "usage: quorrel-soak [--game PATH] [--spins N] [--jobs J] [--kills N] "
                "[--full-disk N] [--seed S] [--data-dir DIR]");
            return 0;
        } else {
            std::fprintf(stderr, "quorrel-soak: bad argument \"%s\" (see --help)\n", a.c_str());
            return 2;
        }
    }
    if (o.spins == 0 && o.kills == 0 && o.fullDisks == 0) {
        std::fprintf(stderr,
                     "quorrel-soak: nothing to do: give --spins N, --kills N or --full-disk N\n");
        return 2;
    }
    if (::access(o.game.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "quorrel-soak: no game program at \"%s\" (use --game)\n",
                     o.game.c_str());
        return 2;
    }
    bool scratch = false;
    if (o.dataDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorrel-soak-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("quorrel-soak: mkdtemp");
            return 1;
        }
        o.dataDir = pattern;
        scratch = true;
    }
    bool ok = true;
    if (o.spins > 0) {
        ok = soak::runSoak(o, o.dataDir + "/soak") && ok;
    }
    if (o.kills > 0) {
        ok = soak::runKills(o, o.dataDir + "/kills") && ok;
        ok = soak::runOwedKills(o, o.dataDir + "/owed-kills") && ok;
    }
    if (o.fullDisks > 0) {
        ok = soak::runFullDisk(o, o.dataDir + "/full-disk") && ok;
    }
    if (scratch && ok) {
        std::filesystem::remove_all(o.dataDir);
    } else if (!ok) {
        std::printf("quorrel-soak: files kept in %s\n", o.dataDir.c_str());
    }
    return ok ? 0 : 1;
}
