#pragma once
// MenuItemImage: a MenuItemSprite whose images are picture files (resolved through FileUtils).
// An empty name means no image for that state; a picture that cannot be loaded is logged and
// the state falls back to the normal image (an item without any picture has size zero and can
// not be hit).

#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normal, const std::string& selected);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const MenuCallback& callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, const MenuCallback& callback);

    void setNormalImageFile(const std::string& filename);
    void setSelectedImageFile(const std::string& filename);
    void setDisabledImageFile(const std::string& filename);

  protected:
    MenuItemImage() = default;
};

}  // namespace engine
