#pragma once
// PopupLayer: the base of every pop-up a screen puts up over itself (result pop-ups, prompts,
// stores, the rate prompt). It keeps the host's answers to the player's choices, names its
// buttons so that tools can find and press them ("<class name>.<button>"), and offers the two
// ways a pop-up arrives: growing in place from 0.7 to 1.0 over 0.15 s, or sliding down from
// (0, 301) to (0, 0) over 0.2 s.
//
// A pop-up never removes itself: a choice of the player runs the handler its host installed
// (the host's remove operation, which takes the pop-up away and carries the round on). Each
// choice reaches the host at most once per showing, so a second tap in the same frame or a
// touch that lands while the pop-up closes does nothing twice. A choice with no handler
// installed does nothing. A handler may remove (and so release) the pop-up that runs it.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/BaseLayer.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
}  // namespace engine

class PopupLayer : public BaseLayer {
  public:
    using Handler = std::function<void()>;

    static constexpr float kPopInFrom = 0.7f;
    static constexpr float kPopInSeconds = 0.15f;
    static constexpr float kSlideFromY = 301.0f;
    static constexpr float kSlideSeconds = 0.2f;

    // The class name the driver reports ("FreeSpinWonLayer" ...).
    virtual const char* className() const = 0;

    // The host's answer to the player's closing choice (close button, or a touch where the
    // pop-up closes on any touch).
    void setCloseHandler(Handler handler) { m_onClose = std::move(handler); }

    // Adds the pop-up to host at z-order z and grows it from `from` to `to` over 0.15 s.
    void showOn(engine::Node* host, int z, float from = kPopInFrom, float to = 1.0f);
    // Grows an already added pop-up from `from` to `to` over 0.15 s and makes it visible.
    void popIn(float from = kPopInFrom, float to = 1.0f);
    // Adds the pop-up to host at z-order z at (0, 301) and slides it to (0, 0) over 0.2 s.
    void slideInOn(engine::Node* host, int z);

    // A place the player can press: a menu button, or a picture of a pop-up that closes on
    // any touch (item nullptr; it is always enabled while the pop-up shows).
    struct Button {
        std::string name;              // "close", "next" ...
        engine::Node* node = nullptr;  // child of the pop-up (or of its menu)
        engine::MenuItem* item = nullptr;
        bool isEnabled() const;
    };
    // The named buttons, in the order they were added.
    const std::vector<Button>& getButtons() const { return m_buttons; }
    // A button's node by name; nullptr when the pop-up has none of that name.
    engine::Node* getButton(const std::string& name) const;

    // The back key closes the pop-up the way its closing choice does: its "close" button, or,
    // with a close handler installed, that handler (the touch-anywhere pop-ups). False when the
    // pop-up offers no closing choice or has answered already.
    bool closeByBackKey() override;

    // True once a choice has reached the host during this showing.
    bool isDismissed() const { return m_dismissed; }

  protected:
    PopupLayer() = default;

    // Runs the close handler (once per showing).
    void requestClose() { answer(m_onClose); }
    // Runs handler unless a choice has already reached the host during this showing.
    void answer(const Handler& handler);

    // A two-image button named name, added to menu. anchor (0.5, 0.5) unless given.
    engine::MenuItemImage* addButton(engine::Menu* menu, const std::string& name,
                                     const std::string& normal, const std::string& selected,
                                     const engine::Vec2& position,
                                     const std::function<void(engine::Ref*)>& callback,
                                     const engine::Vec2& anchor = engine::Vec2(0.5f, 0.5f));
    // Names a picture that a touch-anywhere pop-up offers as the place to press.
    void addTouchZone(const std::string& name, engine::Node* node);

  private:
    Handler m_onClose;
    std::vector<Button> m_buttons;
    bool m_dismissed = false;
};
