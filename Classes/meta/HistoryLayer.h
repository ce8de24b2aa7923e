#pragma once
// HistoryLayer: the player's last rounds (RoundHistory, read from the coin ledger when the
// screen opens), newest first, a page of kRowsPerPage at a time: when, which machine, the
// window the reels stopped on in small symbols, the stake, the win and the features. A ledger
// with lines it could not read shows one line saying what was left out. It shows only; it
// changes nothing.
//
// Opened over the settings screen by its HISTORY button; the close button (or the back key)
// runs the close handler its host installed. "older" and "newer" turn the pages.

#include "data/RoundHistory.h"
#include "ui/PopupLayer.h"

namespace engine {
class Label;
class MenuItem;
class Node;
class Touch;
}  // namespace engine

class HistoryLayer : public PopupLayer {
  public:
    static constexpr int kRowsPerPage = 7;

    ENGINE_CREATE_FUNC(HistoryLayer)
    const char* className() const override { return "HistoryLayer"; }

    const RoundHistory& history() const { return m_history; }
    int page() const { return m_page; }
    int pageCount() const;
    // Shows page (0 the newest), kept within the pages there are.
    void showPage(int page);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "rows": every row read, newest first, each {"seq", "time" ("2026-12-25 16:40"),
    // "machine", "window" (15 kinds), "free", "stake" (null when unknown), "win",
    // "features"}; "skipped": the line for what was left out ("" when nothing was); "page",
    // "pages". Buttons "close", "older", "newer".
    void reportState(StateReport& report) const override;

  protected:
    HistoryLayer() = default;
    bool init() override;

  private:
    void buildRow(int slot, const HistoryRow& row);

    RoundHistory m_history;
    int m_page = 0;
    engine::Node* m_rows = nullptr;  // the shown page's rows
    engine::Label* m_pageLabel = nullptr;
    engine::MenuItem* m_older = nullptr;
    engine::MenuItem* m_newer = nullptr;
};
