#pragma once
// TextButton: a menu button drawn without pictures: one line of text, centred on a rounded
// plate with a gold rim. Its whole plate takes the touch; pressed, it grows as every label
// button does.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class MenuItemLabel;
}

// The button named `name` (anchor (0.5, 0.5)), of `size` design points, on a plate of colour
// `fill`.
engine::MenuItemLabel* makeTextButton(const std::string& name, const std::string& text,
                                      const engine::Size& size, float fontSize,
                                      const engine::Color4F& fill,
                                      const engine::MenuCallback& callback);
