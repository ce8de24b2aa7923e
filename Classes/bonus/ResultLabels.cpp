/*
 * Makes a number label from a char map, or from a system font when the map cannot be loaded, so
 * that callers can use the result without checking it.
 */
#include "bonus/ResultLabels.h"

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "ui/Tools.h"

namespace resultlabels {

engine::Label* addCharMapNumber(engine::Node* parent, const std::string& name,
                                const std::string& charMapName, int cellWidth, int cellHeight,
                                const std::string& text, const engine::Vec2& centre) {
    engine::Label* label = engine::Label::createWithCharMap(Tools::imageNameForName(charMapName),
                                                            cellWidth, cellHeight, '0');
    if (label == nullptr) {
        engine::logWarning("char map \"%s\" is missing: the number %s is shown in the system font",
                           charMapName.c_str(), text.c_str());
        // Four fifths of the cell height keeps the fallback text near the size of the map's
        // digits: a cell 42 high gives 33.6.
        label = engine::Label::createWithSystemFont(text, "Arial Rounded MT Bold",
                                                    static_cast<float>(cellHeight) * 0.8f);
    }
    label->setName(name);
    label->setString(text);
    label->setPosition(centre);
    // The parent holds the label from here on; the returned pointer is only for further changes.
    parent->addChild(label);
    return label;
}

}  // namespace resultlabels
