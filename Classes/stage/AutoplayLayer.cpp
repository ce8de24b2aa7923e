/*
 * Builds the autoplay panel and keeps the player's three choices. init lays out three rows of
 * pills through addRow, each tied by a member pointer to the field of m_choice it sets, then the
 * start and close buttons. A tap on a pill goes to choose, which writes the field and has
 * showChosen repaint that row. START passes m_choice to the host's handler.
 */
#include "stage/AutoplayLayer.h"

#include <string>

#include "app/GameStateReport.h"
#include "app/Tools.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "math/Autoplay.h"

namespace {

// The panel's picture is 300 x 260, centred on the screen; rows and buttons are placed from its
// top-left corner, y downwards, to sit under the captions drawn on it.
constexpr float kPanelWidth = 300.0f;
constexpr float kPanelHeight = 260.0f;
// In the order of the addRow calls: spins, win limit, loss limit.
constexpr float kRowY[3] = {88.0f, 144.0f, 200.0f};
// Distance between pill centres, so a row of four spans 192 from first centre to last, inside the
// 300-point panel.
constexpr float kPillStep = 64.0f;
constexpr float kStartY = 236.0f;
constexpr float kCloseX = 284.0f;
constexpr float kCloseY = 18.0f;
constexpr const char* kChoiceOff = "btn_autoplay_choice_off";
constexpr const char* kChoiceOn = "btn_autoplay_choice_on";
constexpr const char* kLabelFont = "Arial Rounded MT Bold";
constexpr float kLabelFontSize = 12.0f;

// A zero reads "OFF" only in the limit rows; limits carry an "x" because they are multiples of the
// bet, while spins are a plain count.
std::string pillText(const char* prefix, int value) {
    if (std::string(prefix) == "spins") {
        return std::to_string(value);
    }
    return value == 0 ? "OFF" : std::to_string(value) + "x";
}

// Prefix and value together keep names distinct between rows: 50 gives "spins50", "win50" and
// "loss50".
std::string pillName(const char* prefix, int value) {
    if (std::string(prefix) != "spins" && value == 0) {
        return std::string(prefix) + "Off";
    }
    return std::string(prefix) + std::to_string(value);
}

}  // namespace

bool AutoplayLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(win.width / 2.0f, win.height / 2.0f);
    const engine::Vec2 topLeft(centre.x - kPanelWidth / 2.0f, centre.y + kPanelHeight / 2.0f);
    // Panel coordinates run downwards and the scene's upwards, hence the minus. On a 568 x 320
    // screen topLeft is (134, 290), which puts START, at (150, 236) on the panel, at (284, 54).
    auto at = [&](float x, float y) { return engine::Vec2(topLeft.x + x, topLeft.y - y); };

    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("bg_autoplay"));
    // Without the picture the panel still opens with all its buttons, since they are placed from
    // the screen's centre and not from the sprite.
    if (background != nullptr) {
        background->setPosition(centre);
        addChild(background);
    }
    engine::Menu* menu = engine::Menu::create();
    // At the origin, so the screen positions worked out for the buttons can be used unchanged as
    // positions inside the menu.
    menu->setPosition(0.0f, 0.0f);
    addRow(menu, m_rows[0], "spins", slotmath::kAutoplaySpins.data(),
           static_cast<int>(slotmath::kAutoplaySpins.size()), kRowY[0], &Choice::spins);
    addRow(menu, m_rows[1], "win", slotmath::kAutoplayWinLimits.data(),
           static_cast<int>(slotmath::kAutoplayWinLimits.size()), kRowY[1], &Choice::winLimit);
    addRow(menu, m_rows[2], "loss", slotmath::kAutoplayLossLimits.data(),
           static_cast<int>(slotmath::kAutoplayLossLimits.size()), kRowY[2], &Choice::lossLimit);
    addButton(menu, "start", Tools::imageNameForName("btn_autoplay_start_normal"),
              Tools::imageNameForName("btn_autoplay_start_press"), at(kPanelWidth / 2.0f, kStartY),
              [this](engine::Ref*) {
                  answer([this] {
                      if (m_onStart) {
                          // The handler receives a reference to this panel's own member, so it
                          // should copy what it needs before the panel is released.
                          m_onStart(m_choice);
                      }
                  });
              });
    addButton(menu, "close", Tools::imageNameForName("BT_close01"),
              Tools::imageNameForName("BT_close02"), at(kCloseX, kCloseY),
              [this](engine::Ref*) { requestClose(); });
    addChild(menu);
    // Waits until all rows are filled, then lights the pills matching the defaults: 10 spins and
    // both limits off.
    for (const Row& row : m_rows) {
        showChosen(row);
    }
    return true;
}

// count must not exceed the four places in Row::pills, and row must be an element of m_rows,
// because the button handlers keep a reference to it for as long as the panel lives.
void AutoplayLayer::addRow(engine::Menu* menu, Row& row, const char* prefix, const int* values,
                           int count, float y, int Choice::*chosen) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Centres the row for any count. On a 568-point screen four pills stand at 188, 252, 316 and
    // 380, and three at 220, 284 and 348.
    const float rowX = win.width / 2.0f - kPillStep * static_cast<float>(count - 1) / 2.0f;
    const float screenY = win.height / 2.0f + kPanelHeight / 2.0f - y;
    row.count = count;
    // Has to be set before a pill can be tapped or painted: choose and showChosen reach the row's
    // field only through this pointer.
    row.chosen = chosen;
    for (int i = 0; i < count; ++i) {
        const int value = values[i];
        engine::MenuItemImage* item =
            addButton(menu, pillName(prefix, value), Tools::imageNameForName(kChoiceOff),
                      Tools::imageNameForName(kChoiceOn),
                      engine::Vec2(rowX + kPillStep * static_cast<float>(i), screenY),
                      [this, &row, value](engine::Ref*) { choose(row, value); });
        engine::Label* label = engine::Label::createWithSystemFont(
            pillText(prefix, value), kLabelFont, kLabelFontSize, engine::Size::ZERO,
            engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(item->getContentSize().width / 2.0f,
                           item->getContentSize().height / 2.0f);
        item->addChild(label, 1);  // above the pill, which showChosen replaces
        row.pills[static_cast<size_t>(i)] = Pill{item, label, value};
    }
}

void AutoplayLayer::choose(Row& row, int value) {
    // A tap arriving once the panel has been dismissed must not alter the choice any more.
    if (isDismissed()) {
        return;
    }
    m_choice.*(row.chosen) = value;
    showChosen(row);
}

// Repaints every pill of the row instead of tracking the previous one. Pills are matched by value,
// so the values within a row have to differ for a single one to light up.
void AutoplayLayer::showChosen(const Row& row) {
    for (int i = 0; i < row.count; ++i) {
        const Pill& pill = row.pills[static_cast<size_t>(i)];
        const bool on = m_choice.*(row.chosen) == pill.value;
        pill.item->setNormalImageFile(Tools::imageNameForName(on ? kChoiceOn : kChoiceOff));
        // Dark on the gold of the chosen pill, white on the others.
        pill.label->setTextColor(on ? engine::Color4B(60, 30, 0, 255) : engine::Color4B::WHITE);
    }
}

bool AutoplayLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Claims every touch, wherever it lands, which is what makes the panel modal.
    return true;
}

void AutoplayLayer::reportState(StateReport& report) const {
    report.addInt("spins", m_choice.spins);
    report.addInt("winLimit", m_choice.winLimit);
    report.addInt("lossLimit", m_choice.lossLimit);
}
