#pragma once
// WindowQueue: windows queued for the coming spins by a test or a tool (the headless driver's
// "force"). Set as the round's window feed, each spin that starts takes the next queued window
// and stops on it instead of on drawn symbols; with the queue empty spins draw as usual. Only
// the draw is replaced: evaluation, pricing, features and saving run as for any spin.

#include <deque>
#include <optional>
#include <string>

#include "math/WindowFeed.h"

namespace slotmath {

class WindowQueue final : public WindowFeed {
  public:
    // Cells top row first, left to right (cell = row * 5 + reel), kinds 0-11.
    void push(const Window& window) { m_windows.push_back(window); }
    std::optional<Window> next() override {
        if (m_windows.empty()) {
            return std::nullopt;
        }
        const Window window = m_windows.front();
        m_windows.pop_front();
        return window;
    }
    int pending() const override { return static_cast<int>(m_windows.size()); }
    void clear() { m_windows.clear(); }

  private:
    std::deque<Window> m_windows;
};

// Reads "K0,K1,...,K14" (spaces around the commas allowed): fifteen kinds 0-11. nullopt and
// *error (one line) for a wrong count, a kind outside 0-11 or anything not a number.
std::optional<Window> parseWindow(const std::string& text, std::string* error);

}  // namespace slotmath
