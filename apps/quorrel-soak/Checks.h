#pragma once
// What the soak and the kill test check in a game's data folder: the coin ledger, read as it
// grows, and the profile on disk.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CoinLedger.h"
#include "math/RoundSnapshot.h"

namespace soak {

// Reads the lines a ledger gains, across its rotation, and checks that they follow on.
class LedgerFollower {
  public:
    explicit LedgerFollower(std::string folder) : m_folder(std::move(folder)) {}

    // The lines written since the last call, in order. A gap or repeat in the sequence, or a
    // line that does not parse while another follows it, is reported in *problem.
    std::vector<LedgerLine> newLines(std::string* problem);

    int64_t lastSequence() const { return m_lastSeq; }
    const std::optional<LedgerLine>& lastLine() const { return m_last; }

  private:
    std::string readFrom(const std::string& path, size_t offset) const;
    void take(const std::string& text, std::vector<LedgerLine>& out, std::string* problem);

    std::string m_folder;
    size_t m_offset = 0;    // bytes of the current file already read
    std::string m_partial;  // a line still being written
    int64_t m_lastSeq = 0;
    std::optional<LedgerLine> m_last;
};

struct ProfileOnDisk {
    bool parsed = false;
    std::string problem;
    double balance = 0.0;
    int64_t boosters = 0;
    int64_t level = 0;
    double owedGift = 0.0;  // the level-up gifts of the "roundOwed<N>" keys
    // What each machine's round still owes (a default snapshot: nothing).
    std::array<slotmath::RoundSnapshot, 6> owedRounds{};
};

// The profile "GameInfo.plist" of a data folder as a script would read it.
ProfileOnDisk readProfile(const std::string& folder);

// Writes a fresh profile for a long play: a large balance and booster stock, every machine
// open, the first launch already behind it.
bool writeStartingProfile(const std::string& folder, double balance, int boosters, int level);

// The state prints numbers with ten significant digits: a printed amount against the exact one.
bool sameAsPrinted(double printed, double exact);
// A saved amount ("%f", six decimals) against the exact one.
bool sameAsSaved(double saved, double exact);

// Temporaries of atomic writes a kill cut off (".<name>.tmp-XXXXXX").
int temporariesLeft(const std::string& folder);

// Files in the folder that a damaged-file move left ("*.damaged-*").
std::vector<std::string> damagedFiles(const std::string& folder);

}  // namespace soak
