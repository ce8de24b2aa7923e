#pragma once
// The number labels of the result pop-ups: a char-map number (cells of the given size in
// points, the first cell "0") centred at a point of its pop-up. A char map that cannot be
// loaded is logged and the number is shown in the default system font instead, so the player
// always sees what a pop-up announces.

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace resultlabels {

// Adds the label to parent and returns it (never nullptr).
// name: the label's node name, under which the driver reports its text.
engine::Label* addCharMapNumber(engine::Node* parent, const std::string& name,
                                const std::string& charMapName, int cellWidth, int cellHeight,
                                const std::string& text, const engine::Vec2& centre);

}  // namespace resultlabels
