#pragma once
// MenuItemToggle: a menu item made of sub-items of which one is shown (the selected index).
// Activating it moves to the next sub-item (after the last comes the first) and then calls
// the toggle's callback, which can read the new getSelectedIndex(). Enabling or disabling the
// toggle enables or disables every sub-item, so each shows its disabled image.

#include <cstddef>
#include <vector>

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemToggle : public MenuItem {
  public:
    // createWithCallback(callback, itemA, itemB, nullptr): the sub-items up to the first nullptr.
    template <typename... Rest>
    static MenuItemToggle* createWithCallback(const MenuCallback& callback, MenuItem* first,
                                              Rest... rest) {
        std::vector<MenuItem*> items{first, static_cast<MenuItem*>(rest)...};
        std::vector<MenuItem*> upToNull;
        for (MenuItem* item : items) {
            if (item == nullptr) {
                break;
            }
            upToNull.push_back(item);
        }
        return createWithCallback(callback, upToNull);
    }
    static MenuItemToggle* createWithCallback(const MenuCallback& callback,
                                              const std::vector<MenuItem*>& items);
    static MenuItemToggle* create(MenuItem* item);

    ~MenuItemToggle() override;

    void addSubItem(MenuItem* item);
    const std::vector<MenuItem*>& getSubItems() const { return m_subItems; }
    // Shows sub-item index (ignored with a log line when out of range).
    void setSelectedIndex(size_t index);
    size_t getSelectedIndex() const { return m_selectedIndex; }
    MenuItem* getSelectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemToggle() = default;

  private:
    void showSelected();

    std::vector<MenuItem*> m_subItems;  // retained
    size_t m_selectedIndex = 0;
};

}  // namespace engine
