#pragma once
// GameStateReport: the game described as one JSON object for tools and whole-game tests (the
// headless driver's "state" command). Keys: "screen" (the running screen's class), "balance",
// "boosters", "level", "experience", "stage" (index 0-5), and while a machine is open
// "spinning" and "reels" (the fifteen visible symbol kinds, cell = row * 5 + reel, row 0 the top
// row; -1 for an empty cell), while the lobby is up its page, tiles, buttons and pop-ups (see
// lobby/LobbyStateReport.h). Read-only: building the report changes nothing.

#include <string>

std::string gameStateJson();

// Installs gameStateJson as the engine's state provider.
void registerGameStateReport();
