// The full-disk phase: the game plays on a small tmpfs of its own that is filled up while it
// plays, and then emptied again.
//
// Once a save has failed on the full disk every spin the player asks for must be refused with the
// notice "Progress cannot be saved: no space left on the device", no stake may be taken and the
// ledger may never get ahead of the profile; once there is room again the next attempt saves
// what was held back and play goes on with start + ledger = the game's balance = the profile.
// The folder needs a mount of its own, so the phase runs only where mounting is allowed (as
// root); elsewhere it says so and counts as passed.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Checks.h"
#include "GameProcess.h"
#include "Player.h"
#include "RunSupport.h"
#include "Soak.h"

namespace soak {
namespace {

constexpr double kStartBalance = 1e8;
constexpr int kStartBoosters = 1000000;
constexpr int kStartLevel = 30;
constexpr const char* kDiskSize = "size=768k";
constexpr const char* kNotice = "Progress cannot be saved: no space left on the device";

// Fills the file system holding `folder` to the last byte (a file of its own). True when a
// write was refused for want of space.
bool fillUp(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const std::string block(4096, 'x');
    for (int i = 0; i < 1 << 20 && out; ++i) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out.flush();
    }
    return !out;
}

struct Ledgered {
    double balance = kStartBalance;
    int64_t boosters = kStartBoosters;
};

}  // namespace

bool runFullDisk(const SoakOptions& o, const std::string& folder) {
    const auto started = std::chrono::steady_clock::now();
    const std::string disk = folder + "/disk";
    std::filesystem::create_directories(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, kDiskSize) != 0) {
        std::printf("full-disk: skipped: cannot mount a small tmpfs on %s (%s)\n", disk.c_str(),
                    std::strerror(errno));
        return true;
    }
    const std::string data = disk + "/data";
    const std::string filler = disk + "/filler";
    const std::string errLog = folder + "/game-stderr.log";  // off the small disk
    Faults faults;
    long refused = 0;  // spins asked for on the full disk and refused
    long noticed = 0;  // rounds on the full disk that showed the notice
    long resumed = 0;  // full-disk episodes after which play went on level
    long spins = 0;
    if (!writeStartingProfile(data, kStartBalance, kStartBoosters, kStartLevel)) {
        faults.report("cannot write the starting profile on the small disk");
    }
    std::mt19937_64 rng(o.seed ^ 0x66756c6cULL);
    LedgerFollower ledger(data);
    Ledgered sum;
    // Start + ledger = the balance shown = the profile (when `profileToo`).
    auto level = [&](const Json& s, bool profileToo, const std::string& when) {
        std::string problem;
        for (const LedgerLine& line : ledger.newLines(&problem)) {
            sum.balance += line.coins;
            sum.boosters += line.boosters;
            if (problem.empty() &&
                (!sameAsSaved(line.balance, sum.balance) || line.boosterCount != sum.boosters)) {
                problem = "ledger line " + std::to_string(line.seq) + " does not follow on";
            }
        }
        const ProfileOnDisk p = readProfile(data);
        if (problem.empty() &&
            (!p.parsed || !sameAsSaved(p.balance, sum.balance) || p.boosters != sum.boosters)) {
            problem = "the ledger says " + std::to_string(sum.balance) + " / " +
                      std::to_string(sum.boosters) + ", the profile " +
                      (p.parsed ? std::to_string(p.balance) + " / " + std::to_string(p.boosters)
                                : p.problem);
        }
        if (problem.empty() && profileToo &&
            (!sameAsPrinted(s["balance"].number(), sum.balance) ||
             static_cast<int64_t>(s["boosters"].number()) != sum.boosters)) {
            problem = "the game shows " + std::to_string(s["balance"].number()) +
                      ", start + ledger is " + std::to_string(sum.balance);
        }
        if (!problem.empty()) {
            faults.report(when + ": " + problem);
        }
    };
    const long long episodes = o.fullDisks;
    {
        GameProcess game(o.game, gameArgs(data, 1 + static_cast<int>(o.seed % 6), o.seed), errLog);
        Player player(game, rng);
        for (long long e = 0; e < episodes && faults.count == 0; ++e) {
            const std::string when = "episode " + std::to_string(e);
            for (int round = 0; round < 3; ++round) {
                RoundResult r = player.playRound();
                if (r.gameLost || r.stuck) {
                    faults.report(when + ", before the disk filled: " + r.problem);
                    break;
                }
                spins += r.spun ? 1 : 0;
                level(*r.last, true, when + ", before the disk filled");
            }
            if (!fillUp(filler)) {
                faults.report(when + ": the small disk did not fill up");
                break;
            }
            // The first spin asked for on the full disk goes (no save has failed yet); its
            // stake's save is the first to fail, and from then on nothing more is staked.
            for (int round = 0; round < 5; ++round) {
                const ProfileOnDisk before = readProfile(data);
                if (!game.send("tap spin\nwait 0.2\n")) {
                    faults.report(when + ": the game was lost on the full disk\n" + tail(errLog));
                    break;
                }
                const std::optional<Json> s = game.state();
                if (!s) {
                    faults.report(when + ": the game stopped answering on the full disk");
                    break;
                }
                const bool first = round == 0;
                if ((*s)["spinning"].boolean(false)) {
                    if (!first) {
                        faults.report(when + ": a spin started after a save had failed");
                    }
                } else {
                    ++refused;
                    noticed += (*s)["notice"].string() == kNotice ? 1 : 0;
                }
                const ProfileOnDisk after = readProfile(data);
                if (!after.parsed || !sameAsSaved(after.balance, before.balance)) {
                    faults.report(when + ": the profile changed on the full disk");
                }
                level(*s, false, when + ", on the full disk");  // the ledger never ahead
                RoundResult r = player.playRound();             // whatever else the player tries
                if (r.gameLost || r.stuck) {
                    faults.report(when + ", on the full disk: " + r.problem);
                    break;
                }
                level(*r.last, false, when + ", on the full disk");
            }
            std::filesystem::remove(filler);
            bool wentOn = false;
            for (int round = 0; round < 3; ++round) {
                RoundResult r = player.playRound();
                if (r.gameLost || r.stuck) {
                    faults.report(when + ", after the disk had room again: " + r.problem);
                    break;
                }
                spins += r.spun ? 1 : 0;
                wentOn = wentOn || r.spun;
                level(*r.last, true, when + ", after the disk had room again");
            }
            resumed += wentOn ? 1 : 0;
        }
        if (game.finish() != 0) {
            faults.report("the game did not exit cleanly\n" + tail(errLog));
        }
    }
    // A restart finds what the player last saw.
    {
        GameProcess game(o.game, gameArgs(data, 1, o.seed + 1), errLog);
        const std::optional<Json> s = game.state();
        if (!s) {
            faults.report("the game did not start again\n" + tail(errLog));
        } else {
            level(*s, true, "after a restart");
        }
        (void)game.finish();
    }
    ::umount2(disk.c_str(), MNT_DETACH);
    if (noticed < refused) {
        faults.report(std::to_string(refused - noticed) + " refused spins showed no notice");
    }
    std::printf(
        "full-disk: %lld episodes on a %s tmpfs, %ld spins; %ld spins refused on the full "
        "disk (%ld with the notice), play went on level after %ld; %.0f s\n",
        episodes, kDiskSize + 5, spins, refused, noticed, resumed, seconds(started));
    const bool ok = faults.count == 0 && resumed == episodes;
    std::printf("full-disk: %s (%ld faults)\n", ok ? "passed" : "FAILED", faults.count.load());
    return ok;
}

}  // namespace soak
