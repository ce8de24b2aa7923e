#pragma once
// The long runs of quorrel-soak (see main.cpp): the soak, the kill test and the full disk.

#include <cstdint>
#include <string>

namespace soak {

struct SoakOptions {
    std::string game;     // the quorrel program
    std::string dataDir;  // scratch folder for the runs' data folders
    long long spins = 0;
    long long kills = 0;
    long long fullDisks = 0;  // full-disk episodes
    int jobs = 1;             // players soaking side by side, each on its own data folder
    uint64_t seed = 1;
};

// Each answers true when no fault was found, after printing its report.
bool runSoak(const SoakOptions& options, const std::string& folder);
bool runKills(const SoakOptions& options, const std::string& folder);
// Kills while a round owes the player something, each followed by a restart that must carry
// the round on and pay what it owed exactly once (about one for every 15 kills asked).
bool runOwedKills(const SoakOptions& options, const std::string& folder);
bool runFullDisk(const SoakOptions& options, const std::string& folder);

}  // namespace soak
