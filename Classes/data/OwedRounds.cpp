/*
 * Turns round snapshots into profile text and back, one text per stage index, with an empty text
 * standing for no debt. keep() writes through AppSettings, owed() parses and drops damaged text,
 * and takeLevelGifts() uses both to collect the gifts at launch.
 */
#include "data/OwedRounds.h"

#include <string>

#include "data/AppSettings.h"
#include "data/RoundSnapshotText.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

void OwedRounds::keep(int stageIdx, const slotmath::RoundSnapshot& snapshot) {
    AppSettings::keepRoundOwed(
        stageIdx, snapshot.owesNothing() ? std::string() : formatRoundSnapshot(snapshot));
}

std::optional<slotmath::RoundSnapshot> OwedRounds::owed(int stageIdx) {
    const std::optional<std::string> text = AppSettings::getRoundOwed(stageIdx);
    if (!text) {
        return std::nullopt;
    }
    std::string why;
    std::optional<slotmath::RoundSnapshot> snapshot = parseRoundSnapshot(*text, &why);
    if (!snapshot) {
        engine::logWarning("OwedRounds: \"roundOwed%d\" is damaged (%s); dropped (\"%.60s\")",
                           stageIdx + 1, why.c_str(), text->c_str());
        AppSettings::keepRoundOwed(stageIdx, std::string());
        return std::nullopt;
    }
    // A text that parses but owes nothing gets the same answer as no text, so callers test only
    // for an empty optional.
    return snapshot->owesNothing() ? std::nullopt : snapshot;
}

double OwedRounds::takeLevelGifts() {
    double coins = AppSettings::takeOlderOwedLevelGift();
    if (!slotmath::isOwedLevelGift(coins)) {
        engine::logWarning("OwedRounds: \"levelGiftOwed\" %s is no level-up gift; dropped",
                           engine::formatRealShortest(coins).c_str());
        coins = 0.0;
    }
    // Starts from the older gift and adds each stage's: 0 plus gifts of 500 and 700 returns 1200.
    for (int stageIdx = 0; stageIdx < AppSettings::kStageCount; ++stageIdx) {
        std::optional<slotmath::RoundSnapshot> snapshot = owed(stageIdx);
        if (!snapshot || snapshot->levelGift == 0.0) {
            continue;
        }
        if (!slotmath::isOwedLevelGift(snapshot->levelGift)) {
            engine::logWarning("OwedRounds: \"roundOwed%d\" owes %s, no level-up gift; dropped",
                               stageIdx + 1,
                               engine::formatRealShortest(snapshot->levelGift).c_str());
            // The whole snapshot goes, not just its gift, so nothing else in it is carried on.
            AppSettings::keepRoundOwed(stageIdx, std::string());
            continue;
        }
        coins += snapshot->levelGift;
        // Only the gift is cleared, so the round's other debts stay; if there are none, keep()
        // removes the text.
        snapshot->levelGift = 0.0;
        keep(stageIdx, *snapshot);
    }
    return coins;
}
