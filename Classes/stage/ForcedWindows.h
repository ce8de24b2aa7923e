#pragma once
// ForcedWindows: windows queued for the coming spins by a test or tool (the headless driver's
// "force"). Each spin that starts takes the next queued window and stops on it instead of on
// drawn symbols; with the queue empty spins draw as usual. Only the draw is replaced:
// evaluation, pricing, features and saving run as for any spin. Process-wide, main thread only.

#include <optional>
#include <string>

#include "math/ReelRule.h"

class ForcedWindows {
  public:
    // Cells top row first, left to right (cell = row * 5 + reel), kinds 0-11.
    static void push(const slotmath::Window& window);
    static std::optional<slotmath::Window> pop();
    static int size();
    static void clear();

    // Reads "K0,K1,...,K14" (spaces around the commas allowed): fifteen kinds 0-11. nullopt
    // and *error (one line) for a wrong count, a kind outside 0-11 or anything not a number.
    static std::optional<slotmath::Window> parse(const std::string& text, std::string* error);
};
