/*
 * Draws filled plates with round corners as polygon outlines. rimmedPlate uses drawRoundedPlate
 * twice, for a full plate in the rim colour and a smaller one on top that leaves the rim visible.
 */
#include "ui/RoundedPlate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/DrawNode.h"

void drawRoundedPlate(engine::DrawNode* plate, const engine::Size& size, float radius,
                      const engine::Color4F& colour) {
    constexpr int kArcSteps = 6;
    constexpr float kQuarterTurn = 1.5707963f;
    // A larger radius would make the arcs of neighbouring corners cross. A 100 x 30 plate asked
    // for radius 20 gets 15, so its short ends become half circles.
    radius = std::min(radius, std::min(size.width, size.height) / 2.0f);
    const engine::Vec2 centres[4] = {{size.width - radius, radius},
                                     {size.width - radius, size.height - radius},
                                     {radius, size.height - radius},
                                     {radius, radius}};
    std::vector<engine::Vec2> outline;
    outline.reserve(std::size_t{4} * (kArcSteps + 1));
    // Seven points per corner, 28 in all; the straight edges come from joining the last point of
    // one arc to the first of the next, so the corner order matters.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (corner - 1) * kQuarterTurn;  // -90 degrees for the bottom right
        for (int step = 0; step <= kArcSteps; ++step) {
            const float angle = start + kQuarterTurn * static_cast<float>(step) / kArcSteps;
            outline.emplace_back(centres[corner].x + radius * std::cos(angle),
                                 centres[corner].y + radius * std::sin(angle));
        }
    }
    plate->drawSolidPoly(outline.data(), static_cast<unsigned>(outline.size()), colour);
}

engine::DrawNode* rimmedPlate(const engine::Size& size, float radius, float rim,
                              const engine::Color4F& rimColour, const engine::Color4F& fill) {
    engine::DrawNode* node = engine::DrawNode::create();
    node->setContentSize(size);
    drawRoundedPlate(node, size, radius, rimColour);
    engine::DrawNode* inner = engine::DrawNode::create();
    // Taking the rim off the radius too keeps both arcs on the same centre, so the rim is equally
    // wide round the corners: radius 15 and rim 1.5 give 13.5.
    drawRoundedPlate(inner, engine::Size(size.width - 2 * rim, size.height - 2 * rim), radius - rim,
                     fill);
    inner->setPosition(engine::Vec2(rim, rim));
    node->addChild(inner);
    return node;
}
