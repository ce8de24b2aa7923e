#pragma once
// MenuItemLabel: a menu item showing a text label (any node). While pressed it is drawn 1.2
// times larger; while disabled the label takes the disabled colour (grey by default) and gets
// its own colour back when enabled again.

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
  public:
    static MenuItemLabel* create(Node* label, const MenuCallback& callback = nullptr);

    Node* getLabel() const { return m_label; }
    void setLabel(Node* label);
    void setDisabledColor(const Color3B& color) { m_disabledColor = color; }
    const Color3B& getDisabledColor() const { return m_disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemLabel() = default;

  private:
    Node* m_label = nullptr;  // child of this item
    Color3B m_disabledColor{126, 126, 126};
    Color3B m_colorBackup = Color3B::WHITE;
    float m_scaleBackup = 1.0f;
};

}  // namespace engine
