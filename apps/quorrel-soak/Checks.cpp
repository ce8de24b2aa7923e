/*
 * Checks a game's data folder from outside, using only the files the game leaves there. The ledger
 * side is incremental: newLines finds how far the file has grown, readFrom fetches the new bytes
 * and take splits them into parsed lines, with the offset, unfinished tail and last sequence
 * number carried from call to call. The profile side is stateless and reads or writes the whole
 * plist at once. The comparison helpers absorb the rounding of printed and saved numbers, so that
 * callers can set their own running sums against both.
 */
#include "Checks.h"

#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "data/RoundSnapshotText.h"
#include "engine/base/NumberText.h"
#include "engine/base/Value.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/Plist.h"

namespace soak {

// Opens the file by name on each call, so after a rotation the name leads to the new file. A file
// that cannot be opened gives empty text, and a read error ends the text just as the end of the
// file does.
std::string LedgerFollower::readFrom(const std::string& path, size_t offset) const {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buf[65536];
    off_t at = static_cast<off_t>(offset);
    for (;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n <= 0) {
            break;
        }
        text.append(buf, static_cast<size_t>(n));
        at += n;
    }
    ::close(fd);
    return text;
}

void LedgerFollower::take(const std::string& text, std::vector<LedgerLine>& out,
                          std::string* problem) {
    // Joins the tail of the previous read to the new bytes, so a line caught half written is
    // parsed once it is complete: "ab" followed by "c\nd" yields the line "abc" and keeps "d".
    std::string all = m_partial + text;
    m_partial.clear();
    size_t start = 0;
    for (size_t nl; (nl = all.find('\n', start)) != std::string::npos; start = nl + 1) {
        const std::string_view line = std::string_view(all).substr(start, nl - start);
        std::optional<LedgerLine> parsed = CoinLedger::parseLine(line);
        if (!parsed) {
            // A line a kill cut off is followed by a newline the next launch added; its change
            // (already in the profile) comes back in that launch's reconcile line.
            continue;
        }
        // Numbering is expected to start at 1, as m_lastSeq starts at 0. Only the first problem is
        // kept, and the follower then carries on from the number it found: 7, 9, 10 reports the
        // jump from 7 to 9 and accepts 10.
        if (parsed->seq != m_lastSeq + 1 && problem != nullptr && problem->empty()) {
            *problem = "ledger sequence jumps from " + std::to_string(m_lastSeq) + " to " +
                       std::to_string(parsed->seq);
        }
        m_lastSeq = parsed->seq;
        m_last = *parsed;
        out.push_back(*parsed);
    }
    // Empty when the text ended with a newline.
    m_partial = all.substr(start);
}

std::vector<LedgerLine> LedgerFollower::newLines(std::string* problem) {
    std::vector<LedgerLine> out;
    const std::string current = m_folder + "/" + CoinLedger::kFileName;
    const std::string older = m_folder + "/" + CoinLedger::kOlderFileName;
    struct stat st {};
    // A missing file counts as size 0, so it looks like a rotation once something has been read.
    const size_t size = ::stat(current.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    if (size < m_offset) {
        // Rotated since the last look: the rest of what is now the older file, then the new.
        take(readFrom(older, m_offset), out, problem);
        // Reset only after the older file's remainder is taken, since that read needs the old
        // offset. The order also lets a kept partial line meet its own ending before lines from
        // the new file arrive.
        m_offset = 0;
    }
    const std::string text = readFrom(current, m_offset);
    // Advances by the bytes really read, not by the size from stat, because the game may append
    // between the two calls.
    m_offset += text.size();
    take(text, out, problem);
    return out;
}

ProfileOnDisk readProfile(const std::string& folder) {
    ProfileOnDisk p;
    const engine::PlistDocument doc = engine::readPlistFile(folder + "/GameInfo.plist");
    if (doc.status != engine::PlistStatus::Ok || !doc.root.isMap()) {
        p.problem = "the profile does not parse: " + doc.error;
        return p;
    }
    const engine::ValueMap& m = doc.root.asMap();
    // The numbers are stored as strings, so each is parsed and may fail on its own; one failure
    // rejects the profile.
    const auto balance = engine::parseDecimalReal(engine::valueFor(m, "balance").asString());
    const auto boosters = engine::parseDecimalInteger(engine::valueFor(m, "booster").asString());
    const auto level = engine::parseDecimalInteger(engine::valueFor(m, "level").asString());
    if (!balance || !boosters || !level) {
        p.problem = "the profile lacks a balance, booster or level number";
        return p;
    }
    // Set before the owed rounds are read, and taken back below if one of them does not parse.
    p.parsed = true;
    p.balance = *balance;
    p.boosters = *boosters;
    p.level = *level;
    // The level-up gifts the last run owed, which the next launch pays, and what each
    // machine's round still owes, which its next visit carries on.
    for (int stage = 1; stage <= 6; ++stage) {
        const std::string key = "roundOwed" + std::to_string(stage);
        const engine::Value& text = engine::valueFor(m, key);
        // An absent key means the machine owes nothing, and its entry keeps the default snapshot.
        if (text.isNull()) {
            continue;
        }
        const std::optional<slotmath::RoundSnapshot> owed = parseRoundSnapshot(text.asString());
        if (!owed) {
            p.problem = "\"" + key + "\" is no saved round: " + text.asString();
            p.parsed = false;
            return p;
        }
        // Gifts are summed over the machines, while each snapshot is stored under stage - 1.
        p.owedGift += owed->levelGift;
        p.owedRounds[static_cast<size_t>(stage - 1)] = *owed;
    }
    return p;
}

bool writeStartingProfile(const std::string& folder, double balance, int boosters, int level) {
    engine::ValueMap m{{"balance", engine::Value(engine::formatFixed(balance, 6))},
                       {"booster", engine::Value(std::to_string(boosters))},
                       {"level", engine::Value(std::to_string(level))},
                       {"appLoad", engine::Value("1")},
                       {"soundState", engine::Value("1")},
                       {"musicState", engine::Value("1")},
                       {"lineBet", engine::Value("1.000000")}};
    for (int s = 1; s <= 6; ++s) {
        m["stage" + std::to_string(s)] = engine::Value("1");
    }
    // This overload throws if the folder cannot be created, whereas a failed write comes back as
    // false.
    std::filesystem::create_directories(folder);
    return engine::writeFileAtomically(folder + "/GameInfo.plist",
                                       engine::serializePlist(engine::Value(m)));
}

int temporariesLeft(const std::string& folder) {
    int n = 0;
    std::error_code ec;
    // With an error code the iterator of an unreadable or missing folder equals the end, so the
    // count is 0 instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Both marks are required: ".GameInfo.plist.tmp-ab12cd" counts, a name without the leading
        // dot does not.
        n += name.size() > 1 && name[0] == '.' && name.find(".tmp-") != std::string::npos ? 1 : 0;
    }
    return n;
}

std::vector<std::string> damagedFiles(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // Matches the marker anywhere in the name; the result follows the directory's order, which
        // is unspecified.
        if (name.find(".damaged-") != std::string::npos) {
            out.push_back(name);
        }
    }
    return out;
}

bool sameAsPrinted(double printed, double exact) {
    // Below 1e9, ten digits leave at least one decimal, so rounding is off by at most 0.05. Above
    // that the relative part takes over: 5e9 prints in whole units, off by up to 0.5, and about 5
    // is allowed. A NaN on either side compares as different.
    return std::fabs(printed - exact) <= 0.051 + std::fabs(exact) * 1e-9;
}

bool sameAsSaved(double saved, double exact) {
    // Six decimals round by at most 5e-7, so the fixed part leaves room for small summing errors.
    // The relative part matters only for huge amounts: at 1e10 it adds another 1e-5.
    return std::fabs(saved - exact) <= 1e-5 + std::fabs(exact) * 1e-15;
}

}  // namespace soak
