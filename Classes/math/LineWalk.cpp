#include "math/LineWalk.h"

#include <cstdlib>

namespace slotmath {

namespace {

// Score of a win of `kind` with run `run`, as the standard list prices it.
float scoreOf(int kind, int run) {
    return returnScoreInfo(symbolOfKind(kind), scoreColumn(run));
}

// The raw score a line keeps: of its leading-wild win (listed first) and its anchor win, the
// higher; the wild win on a tie.
float keptScoreOf(LineOutcome o) {
    const bool wild = wildRun(o) > 0;
    const bool anchor = anchorWins(o);
    if (!wild && !anchor) {
        return 0.0f;
    }
    const float sw = wild ? scoreOf(kWildKind, wildRun(o)) : 0.0f;
    const float sa = anchor ? scoreOf(anchorKind(o), anchorRun(o)) : 0.0f;
    if (wild && (!anchor || sw >= sa)) {
        return sw;
    }
    return sa;
}

// A walk that has ended is known by its outcome alone; clear everything else so that equal
// endings share one state.
LineWalk canonical(const LineWalk& walk) {
    if (!walk.done) {
        return walk;
    }
    LineWalk ended;
    ended.done = true;
    ended.anchorWon = walk.anchorWon;
    ended.wildWin = walk.wildWin;
    if (walk.anchorWon) {
        ended.anchor = walk.anchor;
        ended.n = walk.n;
    }
    if (walk.wildWin > 0) {
        ended.wildUsed = walk.wildUsed;
    }
    return ended;
}

LineTables buildLineTables() {
    LineTables t;
    std::array<LineWalk, LineTables::kMaxStates> states{};
    t.outcomes[0] = 0;
    t.keptScore[0] = 0;
    t.outcomeCount = 1;
    LineWalk ended;  // state kEnded
    ended.done = true;
    states[LineTables::kEnded] = ended;
    t.stateCount = 1;
    auto internOutcome = [&t](LineOutcome o) {
        for (int i = 0; i < t.outcomeCount; ++i) {
            if (t.outcomes[static_cast<std::size_t>(i)] == o) {
                return i;
            }
        }
        if (t.outcomeCount == LineTables::kMaxOutcomes) {
            std::abort();  // the rule produced more endings than the table holds
        }
        t.outcomes[static_cast<std::size_t>(t.outcomeCount)] = o;
        t.keptScore[static_cast<std::size_t>(t.outcomeCount)] =
            static_cast<std::uint16_t>(keptScoreOf(o));
        t.keptAndWon[static_cast<std::size_t>(t.outcomeCount)] =
            t.keptScore[static_cast<std::size_t>(t.outcomeCount)] +
            (static_cast<std::uint32_t>(o != 0) << 24);
        return t.outcomeCount++;
    };
    for (int prefix = 0; prefix < LineTables::kPrefixes; ++prefix) {
        LineWalk walk;
        walk.step(prefix / LineTables::kSuffixes, kStandardNeed);
        walk.step(prefix / kSymbolKindCount % kSymbolKindCount, kStandardNeed);
        walk.step(prefix % kSymbolKindCount, kStandardNeed);
        walk = canonical(walk);
        int state = 0;
        while (state < t.stateCount && !(states[static_cast<std::size_t>(state)] == walk)) {
            ++state;
        }
        if (state == t.stateCount) {
            if (t.stateCount == LineTables::kMaxStates) {
                std::abort();  // the rule has more states after three reels than the table
            }
            states[static_cast<std::size_t>(t.stateCount++)] = walk;
        }
        t.prefixRow[static_cast<std::size_t>(prefix)] =
            static_cast<std::uint16_t>(state * LineTables::kSuffixes);
        if (state != LineTables::kEnded) {
            const int a = prefix / LineTables::kSuffixes;
            const int b = prefix / kSymbolKindCount % kSymbolKindCount;
            for (int row = 0; row < kRowCount; ++row) {
                t.pairsMayWin[static_cast<std::size_t>(row)][static_cast<std::size_t>(b)] |=
                    std::uint64_t{1} << (a * LineTables::kFirstKindBits + row);
            }
        }
    }
    for (int state = 0; state < t.stateCount; ++state) {
        for (int suffix = 0; suffix < LineTables::kSuffixes; ++suffix) {
            LineWalk walk = states[static_cast<std::size_t>(state)];
            walk.step(suffix / kSymbolKindCount, kStandardNeed);
            walk.step(suffix % kSymbolKindCount, kStandardNeed);
            t.outcomeId[static_cast<std::size_t>(state * LineTables::kSuffixes + suffix)] =
                static_cast<std::uint8_t>(internOutcome(walk.finish()));
        }
    }
    return t;
}

}  // namespace

const LineTables& lineTables() {
    static const LineTables tables = buildLineTables();
    return tables;
}

}  // namespace slotmath
