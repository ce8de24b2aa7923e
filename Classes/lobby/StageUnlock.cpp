/*
 * Joins the stored flag and the host's answer, fetching both first, so a set flag does not skip
 * asking the host.
 */
#include "lobby/StageUnlock.h"

#include "data/AppSettings.h"
#include "host/GameUtils.h"

bool isStageUnlocked(int stageIndex) {
    const bool stored = AppSettings::getStageFlag(stageIndex);
    const bool host = GameUtils::getInstance()->unlockAllStage();
    return stored || host;
}
