#pragma once
// The lobby's part of the game's state report: the JSON members (without braces) that follow
// "screen" while the lobby is the running screen.
//
//   "page"      the scroller's current page (0-5; page i shows machine i + 1)
//   "unlocked"  the machine numbers (1-6) whose tiles are unlocked
//   "balanceShown"  the balance label's text (it eases towards "balance")
//   "collect"   {"state": "available" | "counting" | "disabled", "countdown": "HH:MM:SS"}
//   "lobbyButtons" the lobby's buttons, "tiles" its six tiles, "lobbyPopups" the pop-ups it hosts,
//   each
//               with "name", the centre "x", "y" in design points (where a tap presses it),
//               "enabled" and "visible"; tiles carry "stage" and "locked", pop-ups their own
//               buttons and what they show.
// Read-only: building it changes nothing.

#include <string>

class StageSelectLayer;

std::string lobbyStateJsonMembers(const StageSelectLayer& lobby);
