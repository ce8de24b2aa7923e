#pragma once
// MenuItemSprite: a menu item drawn with up to three images (any nodes, usually sprites):
// normal, selected (shown while pressed) and disabled (shown while disabled). A missing
// selected image shows the normal one while pressed; a missing disabled image shows the normal
// one while disabled. The item's content size is the normal image's.

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const MenuCallback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const MenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, const MenuCallback& callback);
    // Shows the one image that fits the enabled and selected state.
    void updateImagesVisibility();

  private:
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* m_normal = nullptr;  // children of this item
    Node* m_selectedImage = nullptr;
    Node* m_disabled = nullptr;
};

}  // namespace engine
