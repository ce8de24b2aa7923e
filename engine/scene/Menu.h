#pragma once
// Menu: a full-screen layer that presses its MenuItem children with one finger at a time.
//
// A touch that begins on an enabled, visible item is claimed (and swallowed): the item is
// selected while the finger is on it, unselected when the finger slides off, and another item
// the finger slides onto is selected instead. Lifting the finger activates the item it is on;
// lifting it anywhere else activates nothing. A touch that begins on no item is not claimed,
// so it reaches whatever lies below. A disabled menu claims nothing.
//
// The menu sits at the centre of the design area by default, so items are placed relative to
// it; place it at (0, 0) to give items design coordinates. Item callbacks may remove the menu.

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class Menu : public Layer {
  public:
    static Menu* create();
    // Menu::create(itemA, itemB, nullptr): the items up to the first nullptr.
    template <typename... Rest>
    static Menu* create(MenuItem* first, Rest... rest) {
        std::vector<MenuItem*> items{first, static_cast<MenuItem*>(rest)...};
        std::vector<MenuItem*> upToNull;
        for (MenuItem* item : items) {
            if (item == nullptr) {
                break;
            }
            upToNull.push_back(item);
        }
        return createWithArray(upToNull);
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item);

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Lines the items up in a row or a column, centred on the menu's origin.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVerticallyWithPadding(float padding);

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

  protected:
    Menu() = default;
    ~Menu() override;
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

  private:
    // The front-most enabled, visible item under the touch, or nullptr.
    MenuItem* itemForTouch(const Touch* touch) const;
    void setSelectedItem(MenuItem* item);
    void resetTracking();

    MenuItem* m_selectedItem = nullptr;  // retained while a finger is on it
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
