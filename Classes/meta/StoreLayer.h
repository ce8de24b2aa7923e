#pragma once
// StoreLayer: a store of five packs (amount, free extra, total, price) on its full-screen
// background, with a close button and a buy button. The stores show the packs only: no
// purchase is carried out anywhere in the game, so the buy button answers with a notice on the
// store saying so and where coins and boosters come from instead; nothing is granted or saved.
//
// The host opens a store with create() and slideInOn(host, z) (down from (0, 301) to (0, 0)
// over 0.2 s) after installing its close handler, which removes the store.

#include <array>
#include <string>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Node;
class Touch;
}  // namespace engine

class StoreLayer : public PopupLayer {
  public:
    static constexpr int kPackCount = 5;
    static constexpr int kColumnCount = 4;
    static constexpr float kNoticeSeconds = 4.0f;

    void onClose(engine::Ref* sender);
    // Shows the notice (again) for kNoticeSeconds; changes no balance, booster or file.
    void onBuy(engine::Ref* sender);
    // Touches outside the buttons are taken and do nothing: the screen below waits.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The text of pack row (0-4), column (0 amount, 1 free extra, 2 total, 3 price).
    std::string getCellText(int row, int column) const;
    // Whether the notice shows now, and its text.
    bool isNoticeShown() const;
    const std::string& getNoticeText() const { return m_noticeText; }
    // "noticeShown": whether the buy notice is up (its label is listed with the others).
    void reportState(StateReport& report) const override;

  protected:
    struct Art {
        const char* background;  // a full-screen ".png" file, used as it is
        const char* decoration;
        engine::Vec2 decorationAt;
        const char* selectBox;
        float selectBoxRaise;  // the box's top is at 198 x g_rY + this
        const char* buyNormal;
        const char* buySelected;
        engine::Vec2 buyAt;
        std::array<int (*)(int), 3> amounts;  // amount, free extra, total of pack i
        const char* notice;                   // what the buy button answers
    };
    StoreLayer() = default;
    // Base screen start-up, touch on, then the layout of art.
    bool initWithArt(const Art& art);
    void loadLabels(const Art& art);

  private:
    std::array<std::array<engine::Label*, kColumnCount>, kPackCount> m_cells{};  // children
    engine::Node* m_notice = nullptr;                                            // child
    std::string m_noticeText;
};
