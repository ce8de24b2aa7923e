#pragma once
// The lobby's unlock rule: whether the machine with stage index 0-5 may be opened. It is open
// when the profile holds its flag (set by level each time a lobby is built, never cleared) or
// when the host reports every machine unlocked (only an answer of 1 does). The host is asked
// each time, after the flag is read, as its answer may change while the game runs.

bool isStageUnlocked(int stageIndex);
