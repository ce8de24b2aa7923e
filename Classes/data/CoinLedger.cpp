#include "data/CoinLedger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/io/FileUtils.h"
#include "engine/io/WriteAll.h"

namespace {

struct LedgerState {
    std::string folder;  // the writable folder the state belongs to; "" when unknown
    int64_t lastSeq = 0;
    bool failureLogged = false;
};

LedgerState& state() {
    static LedgerState s;
    return s;
}

std::size_t g_rotateBytes = CoinLedger::kRotateBytes;

// The last whole line's sequence number of a ledger file, or 0.
int64_t lastSequenceIn(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    struct stat st {};
    std::string tail;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const off_t want = st.st_size < 4096 ? st.st_size : 4096;
        tail.resize(static_cast<size_t>(want));
        const ssize_t got = ::pread(fd, tail.data(), tail.size(), st.st_size - want);
        tail.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    ::close(fd);
    int64_t seq = 0;
    size_t start = 0;
    while (start < tail.size()) {
        const size_t nl = tail.find('\n', start);
        if (nl == std::string::npos) {
            break;  // a line cut off by a kill: not counted
        }
        if (auto line = CoinLedger::parseLine(std::string_view(tail).substr(start, nl - start))) {
            seq = line->seq;
        }
        start = nl + 1;
    }
    return seq;
}

LedgerState& current() {
    LedgerState& s = state();
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (s.folder != folder) {
        s = LedgerState{};
        s.folder = folder;
        s.lastSeq = lastSequenceIn(CoinLedger::filePath());
        if (s.lastSeq == 0) {
            s.lastSeq = lastSequenceIn(CoinLedger::olderFilePath());
        }
    }
    return s;
}

void logOnce(LedgerState& s, const char* step) {
    if (!s.failureLogged) {
        s.failureLogged = true;
        engine::logWarning("CoinLedger: cannot %s \"%s\": %s; the game plays on without it", step,
                           CoinLedger::filePath().c_str(), std::strerror(errno));
    }
}

std::optional<std::string_view> field(std::string_view line, std::string_view key, size_t* at) {
    if (*at > line.size() || line.substr(*at, key.size()) != key) {
        return std::nullopt;
    }
    const size_t begin = *at + key.size();
    size_t end = line.find(' ', begin);
    if (end == std::string_view::npos) {
        end = line.size();
    }
    *at = end + 1;
    return line.substr(begin, end - begin);
}

}  // namespace

const char* coinChangeName(CoinChange what) {
    switch (what) {
        case CoinChange::Stake:
            return "stake";
        case CoinChange::Win:
            return "win";
        case CoinChange::FeaturePayment:
            return "featurePayment";
        case CoinChange::DoubleUp:
            return "doubleUp";
        case CoinChange::LevelGift:
            return "levelGift";
        case CoinChange::Collect:
            return "collect";
        case CoinChange::DailyGift:
            return "dailyGift";
        case CoinChange::HostGrant:
            return "hostGrant";
        case CoinChange::RateGrant:
            return "rateGrant";
        case CoinChange::StorePurchase:
            return "storePurchase";
    }
    return "unknown";
}

std::string CoinLedger::filePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + kFileName;
}

std::string CoinLedger::olderFilePath() {
    return engine::FileUtils::getInstance()->getWritablePath() + "/" + kOlderFileName;
}

std::size_t CoinLedger::rotateBytes() {
    return g_rotateBytes;
}

void CoinLedger::setRotateBytesForTest(std::size_t bytes) {
    g_rotateBytes = bytes == 0 ? kRotateBytes : bytes;
}

void CoinLedger::forget() {
    state() = LedgerState{};
}

int64_t CoinLedger::lastSequence() {
    return current().lastSeq;
}

void CoinLedger::apply(CoinChange what, double coins, int boosters) {
    if (coins == 0.0 && boosters == 0) {
        return;  // no change: no line, nothing to save
    }
    g_rMyBalance += coins;
    g_nBoostNum += boosters;
    record(what, coins, boosters);
    if (coins != 0.0 && boosters != 0) {
        AppSettings::setBalanceAndBooster(g_rMyBalance, g_nBoostNum);
    } else if (coins != 0.0) {
        AppSettings::setBalance(g_rMyBalance);
    } else if (boosters != 0) {
        AppSettings::setBooster(g_nBoostNum);
    }
}

int64_t CoinLedger::record(CoinChange what, double coins, int boosters) {
    LedgerState& s = current();
    const std::string path = filePath();
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) >= rotateBytes()) {
        if (::rename(path.c_str(), olderFilePath().c_str()) != 0) {
            logOnce(s, "rotate");
        }
    }
    const int64_t seq = s.lastSeq + 1;
    std::string line = "seq=" + std::to_string(seq) + " what=" + coinChangeName(what) +
                       " coins=" + engine::formatRealShortest(coins) +
                       " boosters=" + std::to_string(boosters) +
                       " balance=" + engine::formatRealShortest(g_rMyBalance) +
                       " boosterCount=" + std::to_string(g_nBoostNum) +
                       " machine=" + std::to_string(g_nGameStage + 1) + "\n";
    int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        logOnce(s, "open");
        return 0;
    }
    // A line a kill cut off has no newline; the next line starts on its own.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        char last = '\n';
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') {
            line.insert(line.begin(), '\n');
        }
    }
    const bool ok = engine::writeAll(fd, line) && ::fdatasync(fd) == 0;
    ::close(fd);
    if (!ok) {
        logOnce(s, "write");
        return 0;
    }
    s.lastSeq = seq;
    return seq;
}

std::optional<LedgerLine> CoinLedger::parseLine(std::string_view line) {
    LedgerLine out;
    size_t at = 0;
    auto seq = field(line, "seq=", &at);
    auto what = field(line, "what=", &at);
    auto coins = field(line, "coins=", &at);
    auto boosters = field(line, "boosters=", &at);
    auto balance = field(line, "balance=", &at);
    auto boosterCount = field(line, "boosterCount=", &at);
    auto machine = field(line, "machine=", &at);
    if (!seq || !what || !coins || !boosters || !balance || !boosterCount || !machine ||
        at < line.size()) {
        return std::nullopt;
    }
    auto number = [](std::string_view text) -> std::optional<double> {
        char* end = nullptr;
        const std::string copy(text);
        const double v = std::strtod(copy.c_str(), &end);
        if (copy.empty() || end != copy.c_str() + copy.size()) {
            return std::nullopt;
        }
        return v;
    };
    auto n = engine::parseDecimalInteger(*seq);
    auto c = number(*coins);
    auto b = engine::parseDecimalInteger(*boosters);
    auto bal = number(*balance);
    auto bc = engine::parseDecimalInteger(*boosterCount);
    auto m = engine::parseDecimalInteger(*machine);
    if (!n || !c || !b || !bal || !bc || !m || what->empty()) {
        return std::nullopt;
    }
    out.seq = *n;
    out.what = std::string(*what);
    out.coins = *c;
    out.boosters = *b;
    out.balance = *bal;
    out.boosterCount = *bc;
    out.machine = static_cast<int>(*m);
    return out;
}
