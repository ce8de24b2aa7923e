#pragma once
// MenuItem: a node a Menu can press. It is selected while a finger holds it, activated when the
// finger lifts on it, and does nothing while disabled.
//
// The callback gets the item as sender. It may remove the item or its whole menu from the
// tree: both stay alive until the callback returns.

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
  public:
    static MenuItem* create();
    static MenuItem* create(const MenuCallback& callback);

    // Calls the callback, if the item is enabled.
    virtual void activate();
    // Shown as pressed (a finger is on it) / no longer pressed.
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }
    void setCallback(const MenuCallback& callback) { m_callback = callback; }

    // The item's box in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    // Whether a point in world (design) space lies on the item's content.
    bool containsWorldPoint(const Vec2& worldPoint) const;

  protected:
    MenuItem() = default;
    bool init() override { return initWithCallback(nullptr); }
    bool initWithCallback(const MenuCallback& callback);

    MenuCallback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
