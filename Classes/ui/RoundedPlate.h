#pragma once
// Plates drawn without pictures: a notice's backing, a text button.

#include "engine/base/Geometry.h"

namespace engine {
class DrawNode;
}

// Fills a rectangle with rounded corners from (0, 0) to size into plate: one convex polygon,
// so a plate that fades shows no darker overlaps. The radius is cut to half the shorter side.
void drawRoundedPlate(engine::DrawNode* plate, const engine::Size& size, float radius,
                      const engine::Color4F& colour);
// A plate with a rim: the rim colour under the fill, `rim` points wide, as one node.
engine::DrawNode* rimmedPlate(const engine::Size& size, float radius, float rim,
                              const engine::Color4F& rimColour, const engine::Color4F& fill);
