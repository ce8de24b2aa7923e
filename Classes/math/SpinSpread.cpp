/*
 * Computes the mean, variance and hit frequency of a paid spin's return by adding up chances
 * instead of playing rounds. windowMoments does the costly part for a set of lines: it walks the
 * five reels, taken as independent and alike, and carries the chance of each state a line, a pair
 * of lines or the whole set can be in. The states come from an automaton built once from the table
 * of line pays. spinSpread then combines these moments with the wheel and the free spins in closed
 * form; the booster stake enters only there, so the same moments serve any stake. Amounts are in
 * line bets until the last step, which divides by the number of lines.
 */
#include "math/SpinSpread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "math/Features.h"
#include "math/LineCombos.h"
#include "math/ReelRule.h"

namespace slotmath {

namespace {

constexpr int kKinds = kSymbolKindCount;
// No class may have this number, which is why windowMoments turns down an automaton with 255
// classes or more.
constexpr std::uint8_t kSettled = 0xFF;  // a line certain to end without a win

// What a line ends as, for every run it may have shown so far: the smallest automaton of the
// line's pay and win flag over the kinds read from reel 1 to reel 5.
struct LineAutomaton {
    // next[r][c x 12 + k]: the class after reel r + 1 of class c after reel r showing kind k.
    std::array<std::vector<std::uint16_t>, kReelCount> next;
    // Entry r is the number of classes after r reels; entry 0 is 1, since nothing has been read
    // yet.
    std::array<int, kReelCount + 1> classes{};
    std::vector<double> value;  // of each class after reel 5
    // Per class: 0 certain to win, 1 either, 2 certain not to win.
    std::array<std::vector<std::uint8_t>, kReelCount + 1> outlook;
};

// Works backwards from the full combinations. Each one first gets a class by its pay and win flag,
// then, reel by reel, beginnings that lead to the same classes for all twelve kinds are merged.
// The walks below cost time by the number of classes, so this merging is what makes them
// affordable.
LineAutomaton buildAutomaton() {
    const LineComboTable& table = lineComboTable();
    LineAutomaton a;
    std::vector<std::uint16_t> ids(static_cast<std::size_t>(kLineCombos));
    {
        std::map<std::pair<float, bool>, std::uint16_t> seen;
        for (int c = 0; c < kLineCombos; ++c) {
            const auto at = static_cast<std::size_t>(c);
            const auto key = std::make_pair(table.score[at], static_cast<bool>(table.lineWin[at]));
            // The map's size is read before the insertion, so classes are numbered 0, 1, 2 and so
            // on in order of discovery. The vectors that grow by push_back rely on this numbering
            // as their index.
            const auto [it, fresh] = seen.try_emplace(key, static_cast<std::uint16_t>(seen.size()));
            if (fresh) {
                a.value.push_back(key.first);
                a.outlook[kReelCount].push_back(key.second ? 0 : 2);
            }
            ids[at] = it->second;
        }
        a.classes[kReelCount] = static_cast<int>(seen.size());
    }
    // A combination is a number in base 12 with reel 1 as the highest digit. Dropping the last
    // reel divides the count by 12, and the continuations of prefix p lie at p x 12 to p x 12 +
    // 11.
    int prefixes = kLineCombos;
    for (int r = kReelCount - 1; r >= 0; --r) {
        prefixes /= kKinds;
        std::map<std::array<std::uint16_t, kKinds>, std::uint16_t> seen;
        std::vector<std::uint16_t> shorter(static_cast<std::size_t>(prefixes));
        auto& next = a.next[static_cast<std::size_t>(r)];
        auto& outlook = a.outlook[static_cast<std::size_t>(r)];
        const auto& childOutlook = a.outlook[static_cast<std::size_t>(r + 1)];
        for (int p = 0; p < prefixes; ++p) {
            std::array<std::uint16_t, kKinds> children{};
            for (int k = 0; k < kKinds; ++k) {
                children[static_cast<std::size_t>(k)] =
                    ids[static_cast<std::size_t>(p * kKinds + k)];
            }
            // Two prefixes with the same twelve children can't be told apart by anything the later
            // reels show, so they share a class.
            const auto [it, fresh] =
                seen.try_emplace(children, static_cast<std::uint16_t>(seen.size()));
            if (fresh) {
                next.insert(next.end(), children.begin(), children.end());
                bool allWin = true;
                bool noneWin = true;
                // A class is certain only if all its children are certain in the same way. One
                // open child, or a mix of winning and losing ones, leaves it at 1.
                for (std::uint16_t child : children) {
                    allWin = allWin && childOutlook[child] == 0;
                    noneWin = noneWin && childOutlook[child] == 2;
                }
                outlook.push_back(allWin ? 0 : noneWin ? 2 : 1);
            }
            shorter[static_cast<std::size_t>(p)] = it->second;
        }
        a.classes[static_cast<std::size_t>(r)] = static_cast<int>(seen.size());
        // The classes just found are the children for the next shorter prefixes.
        ids = std::move(shorter);
    }
    return a;
}

// Built on the first call and kept; the language makes sure that threads calling at once build it
// only once.
const LineAutomaton& lineAutomaton() {
    static const LineAutomaton automaton = buildAutomaton();
    return automaton;
}

// Cells count from 1, row by row, so cell 8 gives (8 - 1) / 5 = 1, the second row. The cell's
// column is not checked here; windowMoments tests the line beforehand.
int rowOnReel(const Payline& line, int reel) {
    return (line.cells[static_cast<std::size_t>(reel)] - 1) / kReelCount;
}

// 0 plain, 1 scatter, 2 bonus: what a reel outcome adds to the counts (a reel shows at most
// one of the two), and whether it shows a booster.
int featureOf(const ReelOutcome& o) {
    for (std::int8_t kind : o.kinds) {
        if (kind == kScatterKind) {
            return 1;
        }
        if (kind == kBonusKind) {
            return 2;
        }
    }
    return 0;
}

bool boosterOf(const ReelOutcome& o) {
    return std::find(o.kinds.begin(), o.kinds.end(), kBoosterKind) != o.kinds.end();
}

// E[Li Lj] of two lines given by their rows on each reel.
double pairMoment(const LineAutomaton& a, const std::array<int, kReelCount>& rowsI,
                  const std::array<int, kReelCount>& rowsJ, std::span<const ReelOutcome> reel) {
    // dp[ci x from + cj] is the chance that the first line is in class ci and the second in cj.
    // Before reel 1 both are in class 0, with chance 1.
    std::vector<double> dp(1, 1.0);
    for (int r = 0; r < kReelCount; ++r) {
        const auto ri = static_cast<std::size_t>(rowsI[static_cast<std::size_t>(r)]);
        const auto rj = static_cast<std::size_t>(rowsJ[static_cast<std::size_t>(r)]);
        // The two rows belong to the same reel and so depend on each other; their kinds need a
        // joint table, not a product of two chances. When both lines use the same row only the
        // diagonal is filled, and for a line paired with itself the result is E[L^2].
        std::array<double, std::size_t{kKinds} * kKinds> joint{};
        for (const ReelOutcome& o : reel) {
            joint[static_cast<std::size_t>(o.kinds[ri] * kKinds + o.kinds[rj])] += o.chance;
        }
        const int from = a.classes[static_cast<std::size_t>(r)];
        const int to = a.classes[static_cast<std::size_t>(r + 1)];
        const auto& next = a.next[static_cast<std::size_t>(r)];
        std::vector<double> moved(static_cast<std::size_t>(to) * static_cast<std::size_t>(to));
        for (int ci = 0; ci < from; ++ci) {
            for (int cj = 0; cj < from; ++cj) {
                const double p = dp[static_cast<std::size_t>(ci * from + cj)];
                if (p == 0.0) {
                    continue;
                }
                for (int ka = 0; ka < kKinds; ++ka) {
                    const int ni = next[static_cast<std::size_t>(ci * kKinds + ka)];
                    for (int kb = 0; kb < kKinds; ++kb) {
                        const double q = joint[static_cast<std::size_t>(ka * kKinds + kb)];
                        if (q != 0.0) {
                            const int nj = next[static_cast<std::size_t>(cj * kKinds + kb)];
                            // Different reels are independent, so the chance so far is multiplied
                            // by this reel's. Several paths can reach the same pair of classes,
                            // hence the sum.
                            moved[static_cast<std::size_t>(ni * to + nj)] += p * q;
                        }
                    }
                }
            }
        }
        dp = std::move(moved);
    }
    const int last = a.classes[kReelCount];
    double moment = 0.0;
    for (int ci = 0; ci < last; ++ci) {
        for (int cj = 0; cj < last; ++cj) {
            moment += dp[static_cast<std::size_t>(ci * last + cj)] *
                      a.value[static_cast<std::size_t>(ci)] * a.value[static_cast<std::size_t>(cj)];
        }
    }
    return moment;
}

// Adds E[L and s scatters and b bonus symbols] of one line to `with`.
void addLineByCounts(const LineAutomaton& a, const std::array<int, kReelCount>& rows,
                     std::span<const ReelOutcome> reel, CountTable& with) {
    // A state is class x 36 + s x 6 + b: class 2 with 1 scatter and 3 bonus symbols is 72 + 6 + 3
    // = 81.
    constexpr int kCounts = (kReelCount + 1) * (kReelCount + 1);
    std::vector<double> dp(kCounts, 0.0);  // [class][s][b]
    dp[0] = 1.0;
    for (int r = 0; r < kReelCount; ++r) {
        const auto row = static_cast<std::size_t>(rows[static_cast<std::size_t>(r)]);
        // The kind in the line's row and the reel's feature come from the same outcome. Keeping
        // them together preserves the link between the line's pay and the special counts, which
        // spinSpread needs.
        std::array<std::array<double, 3>, kKinds> step{};  // [kind][feature]
        for (const ReelOutcome& o : reel) {
            step[static_cast<std::size_t>(o.kinds[row])][static_cast<std::size_t>(featureOf(o))] +=
                o.chance;
        }
        const int from = a.classes[static_cast<std::size_t>(r)];
        const int to = a.classes[static_cast<std::size_t>(r + 1)];
        const auto& next = a.next[static_cast<std::size_t>(r)];
        std::vector<double> moved(static_cast<std::size_t>(to * kCounts), 0.0);
        for (int c = 0; c < from; ++c) {
            for (int s = 0; s <= r; ++s) {
                // After r reels s + b is at most r, as a reel adds one special at most. So the
                // steps of 6 and 1 below can't run over into another class.
                for (int b = 0; s + b <= r; ++b) {
                    const double p =
                        dp[static_cast<std::size_t>(c * kCounts + s * (kReelCount + 1) + b)];
                    if (p == 0.0) {
                        continue;
                    }
                    for (int k = 0; k < kKinds; ++k) {
                        const int n = next[static_cast<std::size_t>(c * kKinds + k)];
                        const auto& f = step[static_cast<std::size_t>(k)];
                        const int base = n * kCounts + s * (kReelCount + 1) + b;
                        moved[static_cast<std::size_t>(base)] += p * f[0];
                        moved[static_cast<std::size_t>(base + kReelCount + 1)] += p * f[1];
                        moved[static_cast<std::size_t>(base + 1)] += p * f[2];
                    }
                }
            }
        }
        dp = std::move(moved);
    }
    // The results are pays weighted by chance, not averages given the counts: adding up all cells
    // gives the line's plain mean. They are added to what earlier lines left in the table.
    for (int c = 0; c < a.classes[kReelCount]; ++c) {
        for (int s = 0; s <= kReelCount; ++s) {
            for (int b = 0; b <= kReelCount; ++b) {
                with[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)] +=
                    a.value[static_cast<std::size_t>(c)] *
                    dp[static_cast<std::size_t>(c * kCounts + s * (kReelCount + 1) + b)];
            }
        }
    }
}

// Chance that no line wins and fewer than three of each special symbol show: a walk over
// the reels keeping, for each set of classes of the lines so far (a line certain to end
// without a win marked settled; a window certain to win dropped), the chance of every count
// of scatters, bonus and booster symbols below three.
constexpr int kCountStates = 27;  // scatters x 9 + bonus x 3 + boosters, each 0-2
using LineClasses = std::array<std::uint8_t, kMaxLineSystems>;
using CountChances = std::array<double, kCountStates>;

// Takes in every slot of the key. Slots beyond the lines in play stay 0, so equal states give
// equal keys; the map still compares whole keys, so a collision costs only time.
struct ClassesHash {
    std::size_t operator()(const LineClasses& key) const {
        std::uint64_t h = 1469598103934665603ULL;
        for (std::uint8_t v : key) {
            h = (h ^ v) * 1099511628211ULL;
        }
        return static_cast<std::size_t>(h);
    }
};

double chanceOfNoHit(const LineAutomaton& a, const std::vector<std::array<int, kReelCount>>& rows,
                     std::span<const ReelOutcome> reel) {
    const std::size_t lines = rows.size();
    using States = std::unordered_map<LineClasses, CountChances, ClassesHash>;
    States states;
    // Starts with every line in class 0 and no specials counted; the other chances of the new
    // entry are 0.
    states[LineClasses{}][0] = 1.0;
    for (int r = 0; r < kReelCount; ++r) {
        const auto& next = a.next[static_cast<std::size_t>(r)];
        const auto& outlook = a.outlook[static_cast<std::size_t>(r + 1)];
        States moved;
        moved.reserve(states.size() * 4);
        // Reused between outcomes. Every slot in use is written again before the key is looked up,
        // and an outcome that breaks off early never uses it.
        LineClasses key{};
        for (const auto& [from, counts] : states) {
            for (const ReelOutcome& o : reel) {
                bool certainWin = false;
                for (std::size_t m = 0; m < lines && !certainWin; ++m) {
                    if (from[m] == kSettled) {
                        key[m] = kSettled;
                        continue;
                    }
                    const int kind =
                        o.kinds[static_cast<std::size_t>(rows[m][static_cast<std::size_t>(r)])];
                    const std::uint16_t n = next[static_cast<std::size_t>(from[m] * kKinds + kind)];
                    const std::uint8_t look = outlook[n];
                    certainWin = look == 0;
                    // A line that can no longer win gets the same mark whatever its class, so
                    // states that differ only in how such lines lost fall together. This keeps the
                    // map small.
                    key[m] = look == 2 ? kSettled : static_cast<std::uint8_t>(n);
                }
                // The chance of this outcome is left out on purpose: what remains at the end is
                // the chance of no win.
                if (certainWin) {
                    continue;
                }
                const int feature = featureOf(o);
                // The distance between count states. Example: state 13 is 1 scatter, 1 bonus and 1
                // booster; a reel with a scatter and a booster moves it by 10 to 23, which is 2, 1
                // and 2.
                const int shift = (feature == 1   ? 9
                                   : feature == 2 ? 3
                                                  : 0) +
                                  (boosterOf(o) ? 1 : 0);
                CountChances& to = moved[key];
                for (int c = 0; c < kCountStates; ++c) {
                    const double p = counts[static_cast<std::size_t>(c)];
                    if (p == 0.0) {
                        continue;
                    }
                    const int scatters = c / 9 + (feature == 1 ? 1 : 0);
                    const int bonus = c / 3 % 3 + (feature == 2 ? 1 : 0);
                    const int boosters = c % 3 + (boosterOf(o) ? 1 : 0);
                    // Without this test a count would carry into the next digit: a third booster
                    // would turn state 2 into 3, which reads as one bonus symbol. A window with
                    // three of a special is a hit and is dropped like a line win.
                    if (scatters < 3 && bonus < 3 && boosters < 3) {
                        to[static_cast<std::size_t>(c + shift)] += p * o.chance;
                    }
                }
            }
        }
        states = std::move(moved);
    }
    // After the last reel a line is either won or lost, so each surviving line is settled and the
    // chances left add up to the answer. With no lines only the special counts matter.
    double chance = 0.0;
    for (const auto& entry : states) {
        for (double p : entry.second) {
            chance += p;
        }
    }
    return chance;
}

// The mean of the prize for power 1, otherwise of its square, with every sector equally likely.
double prizeMoment(int power) {
    double sum = 0.0;
    for (int prize : kBonusWheelPrizes) {
        sum += power == 1 ? prize : static_cast<double>(prize) * prize;
    }
    return sum / kWheelSectors;
}

}  // namespace

// `available` stays false when a line inside the window fails isValidPayline or the limits of the
// walk are exceeded; callers must check it before using the other fields.
WindowMoments windowMoments(std::span<const Payline> lines, int activeLines,
                            std::span<const ReelOutcome> reel) {
    WindowMoments w;
    const int active = std::clamp(activeLines, 0, static_cast<int>(lines.size()));
    std::vector<std::array<int, kReelCount>> rows;
    for (int m = 0; m < active; ++m) {
        const Payline& line = lines[static_cast<std::size_t>(m)];
        if (std::any_of(line.cells.begin(), line.cells.end(),
                        [](int cell) { return cell < 1 || cell > kCellCount; })) {
            continue;  // a line with a cell outside the window pays nothing
        }
        if (!isValidPayline(line)) {
            return w;
        }
        std::array<int, kReelCount> r{};
        for (int reelIdx = 0; reelIdx < kReelCount; ++reelIdx) {
            r[static_cast<std::size_t>(reelIdx)] = rowOnReel(line, reelIdx);
        }
        rows.push_back(r);
    }
    const LineAutomaton& a = lineAutomaton();
    // A class has to fit in a byte below kSettled, and each line needs its own slot in the key.
    if (*std::max_element(a.classes.begin(), a.classes.end()) >= kSettled ||
        rows.size() > kMaxLineSystems) {
        return w;  // beyond what the walk's keys hold
    }
    w.available = true;

    // The special counts: each reel adds a scatter, a bonus symbol or neither.
    std::array<double, 3> perReel{};
    for (const ReelOutcome& o : reel) {
        perReel[static_cast<std::size_t>(featureOf(o))] += o.chance;
    }
    // Example: if a reel shows a scatter with chance 0.1 and a bonus symbol with 0.2, the table
    // after one reel holds 0.7 at [0][0], 0.1 at [1][0] and 0.2 at [0][1].
    w.chance[0][0] = 1.0;
    for (int r = 0; r < kReelCount; ++r) {
        CountTable moved{};
        for (int s = 0; s <= r; ++s) {
            for (int b = 0; s + b <= r; ++b) {
                const double p = w.chance[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)];
                moved[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)] += p * perReel[0];
                moved[static_cast<std::size_t>(s + 1)][static_cast<std::size_t>(b)] +=
                    p * perReel[1];
                moved[static_cast<std::size_t>(s)][static_cast<std::size_t>(b + 1)] +=
                    p * perReel[2];
            }
        }
        w.chance = moved;
    }

    for (std::size_t i = 0; i < rows.size(); ++i) {
        addLineByCounts(a, rows[i], reel, w.lineScoreWith);
        // The square of a sum of lines holds each line's square once and each product of two lines
        // twice. So j starts at i and the mixed moments are doubled: 3 lines need 6 moments, not
        // 9.
        for (std::size_t j = i; j < rows.size(); ++j) {
            const double moment = pairMoment(a, rows[i], rows[j], reel);
            w.lineScoreSquared += i == j ? moment : 2.0 * moment;
        }
    }
    for (const auto& bySpecials : w.lineScoreWith) {
        for (double v : bySpecials) {
            w.lineScore += v;
        }
    }
    // The complement covers both kinds of hit: a line win, and three or more of one special
    // symbol.
    w.hit = 1.0 - chanceOfNoHit(a, rows, reel);
    return w;
}

// Splits a paid spin's return into beta x L + W + F, for line score, wheel and free spins, and
// expands its square. The parts are linked only through the window: once the scatter and bonus
// counts are known, the prize and the free spins are taken as independent of the line score.
SpinSpread spinSpread(const WindowMoments& w, int activeLines, int boosterPerSpin) {
    SpinSpread out;
    if (!w.available || activeLines <= 0) {
        return out;
    }
    constexpr int kCounts = kReelCount + 1;
    const double mu1 = prizeMoment(1);
    const double mu2 = prizeMoment(2);
    std::array<double, kCounts> pS{}, pB{}, lS{}, lB{};
    for (int s = 0; s < kCounts; ++s) {
        for (int b = 0; b < kCounts; ++b) {
            const auto si = static_cast<std::size_t>(s);
            const auto bi = static_cast<std::size_t>(b);
            // Sums out one of the two counts. lS and lB remain weighted by chance, so they are
            // multiplied by a value without another factor of pS or pB.
            pS[si] += w.chance[si][bi];
            pB[bi] += w.chance[si][bi];
            lS[si] += w.lineScoreWith[si][bi];
            lB[bi] += w.lineScoreWith[si][bi];
        }
    }
    // A window's wheel W (in line bets) and its moments with the line score.
    double eW = 0.0, eW2 = 0.0, eLW = 0.0;
    for (int b = 0; b < kCounts; ++b) {
        const double mult = bonusMultiplier(b);
        eW += pB[static_cast<std::size_t>(b)] * mult * mu1;
        eW2 += pB[static_cast<std::size_t>(b)] * mult * mult * mu2;
        // The prize doesn't depend on the lines, so for a given bonus count its mean multiplies
        // the line part directly.
        eLW += lB[static_cast<std::size_t>(b)] * mult * mu1;
    }
    // Free spins: A spins awarded per free spin.
    double m = 0.0, eAA = 0.0;
    for (int s = 0; s < kCounts; ++s) {
        const double award = freeSpinsAwarded(s);
        m += pS[static_cast<std::size_t>(s)] * award;
        // E[A(A - 1)] counts ordered pairs of different awarded spins: an award of 10 gives 90.
        eAA += pS[static_cast<std::size_t>(s)] * award * (award - 1.0);
    }
    // Each free spin brings m further ones on average, so the total grows like 1 / (1 - m), which
    // is finite only below 1.
    if (m >= 1.0) {
        return out;  // free spins would never end
    }
    // What the free spins started by s scatters return: first and second moments.
    std::array<double, kCounts> eT{}, eT2{};
    // The pay factor is fixed by the scatters that started the free spins and also holds for those
    // won on the way, so each start is worked out separately. Starts below 3 keep a return of 0.
    for (int s0 = 3; s0 < kCounts; ++s0) {
        const double f = freeSpinPayFactor(s0);
        const double eY = f * w.lineScore + eW;
        const double eY2 = f * f * w.lineScoreSquared + 2.0 * f * eLW + eW2;
        // A free spin's own return and the spins it awards come from the same window, so their
        // product is averaged per scatter count; multiplying the two means would lose the link.
        double eYA = 0.0;
        for (int s = 0; s < kCounts; ++s) {
            double wheelWith = 0.0;
            for (int b = 0; b < kCounts; ++b) {
                wheelWith += w.chance[static_cast<std::size_t>(s)][static_cast<std::size_t>(b)] *
                             bonusMultiplier(b) * mu1;
            }
            eYA += freeSpinsAwarded(s) * (f * lS[static_cast<std::size_t>(s)] + wheelWith);
        }
        // Z is one free spin with all the spins it leads to: its own return Y plus A further
        // independent copies of Z. Taking means gives eZ = eY + m x eZ, solved here.
        const double eZ = eY / (1.0 - m);
        // The same equation squared. Example: an award of 10 with chance 0.02 gives m = 0.2 and
        // eAA = 1.8; with eY = 0.8, eZ is 1, and with eY2 = 2 and eYA = 0.3, eZ2 is (2 + 0.6 +
        // 1.8) / 0.8 = 5.5.
        const double eZ2 = (eY2 + 2.0 * eYA * eZ + eAA * eZ * eZ) / (1.0 - m);
        const double n = freeSpinsAwarded(s0);
        eT[static_cast<std::size_t>(s0)] = n * eZ;
        // The n starting spins are independent: n squares and n(n - 1) products of two different
        // ones.
        eT2[static_cast<std::size_t>(s0)] = n * eZ2 + n * (n - 1.0) * eZ * eZ;
    }
    double eF = 0.0, eF2 = 0.0, eLF = 0.0, eWF = 0.0;
    for (int s = 0; s < kCounts; ++s) {
        const auto si = static_cast<std::size_t>(s);
        eF += pS[si] * eT[si];
        eF2 += pS[si] * eT2[si];
        eLF += lS[si] * eT[si];
        for (int b = 0; b < kCounts; ++b) {
            eWF += w.chance[si][static_cast<std::size_t>(b)] * bonusMultiplier(b) * mu1 * eT[si];
        }
    }
    // The booster stake multiplies the paid spin's line score only; eY above has no such factor. A
    // negative stake counts as 0.
    const double beta = std::max(0, boosterPerSpin) + 1.0;
    const double mean = beta * w.lineScore + eW + eF;
    const double second = beta * beta * w.lineScoreSquared + eW2 + eF2 + 2.0 * beta * eLW +
                          2.0 * beta * eLF + 2.0 * eWF;
    const double lines = activeLines;
    out.available = true;
    out.hitFrequency = w.hit;
    // The total bet is one line bet per active line, so the mean is divided by the lines and the
    // variance by their square: with 20 lines a mean of 19 becomes 0.95 and a variance of 8000
    // becomes 20.
    out.mean = mean / lines;
    out.variance = std::max(0.0, second - mean * mean) / (lines * lines);
    out.sd = std::sqrt(out.variance);
    return out;
}

// Clamps before both calls, so that the lines spinSpread divides by are those windowMoments
// considered: asking for 50 of 20 lines counts as 20.
SpinSpread computeSpinSpread(std::span<const Payline> lines, int activeLines, int boosterPerSpin) {
    const std::vector<ReelOutcome> reel = reelOutcomes();
    const int active = std::clamp(activeLines, 0, static_cast<int>(lines.size()));
    return spinSpread(windowMoments(lines, active, reel), active, boosterPerSpin);
}

}  // namespace slotmath
