#pragma once
// AutoplayLayer: the autoplay panel the AUTO button opens. Three rows of choices, one chosen in
// each (10 spins with both limits off when it opens): the number of spins (10, 25, 50, 100),
// the win that stops it (off, 15 or 50 times the total bet) and the loss that stops it (off, 50,
// 100 or 500 times the total bet). START hands the three choices to the host's start handler;
// the close button hands back without starting. Modal: touches outside its buttons are taken.

#include <array>
#include <functional>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class MenuItemImage;
class Touch;
}  // namespace engine

class AutoplayLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(AutoplayLayer)
    const char* className() const override { return "AutoplayLayer"; }

    struct Choice {
        int spins = 10;
        int winLimit = 0;   // multiple of the total bet; 0 off
        int lossLimit = 0;  // multiple of the total bet; 0 off
    };
    using StartHandler = std::function<void(const Choice&)>;
    // The host's answer to START (it takes the panel away and starts autoplay).
    void setStartHandler(StartHandler handler) { m_onStart = std::move(handler); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "spins", "winLimit", "lossLimit": the choices shown. Buttons "spins10" ... "spins100",
    // "winOff", "win15", "win50", "lossOff", "loss50", "loss100", "loss500", "start", "close".
    void reportState(StateReport& report) const override;

  protected:
    AutoplayLayer() = default;
    bool init() override;

  private:
    struct Pill {
        engine::MenuItemImage* item = nullptr;
        engine::Label* label = nullptr;  // the value written on it
        int value = 0;
    };
    // The pills of one row, and where the row keeps its choice.
    struct Row {
        std::array<Pill, 4> pills{};
        int count = 0;
        int Choice::*chosen = nullptr;
    };
    void addRow(engine::Menu* menu, Row& row, const char* prefix, const int* values, int count,
                float y, int Choice::*chosen);
    void choose(Row& row, int value);
    void showChosen(const Row& row);

    Choice m_choice;
    std::array<Row, 3> m_rows{};
    StartHandler m_onStart;
};
