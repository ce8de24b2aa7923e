/*
 * Builds a text button from a rimmed plate with a label on it, and wraps the two as the face of
 * one menu item that runs the callback.
 */
#include "ui/TextButton.h"

#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemLabel.h"
#include "ui/RoundedPlate.h"

namespace {
constexpr float kRim = 1.5f;
const engine::Color4F kRimColour(0.98f, 0.80f, 0.30f, 1.0f);
}  // namespace

engine::MenuItemLabel* makeTextButton(const std::string& name, const std::string& text,
                                      const engine::Size& size, float fontSize,
                                      const engine::Color4F& fill,
                                      const engine::MenuCallback& callback) {
    // A radius of half the height rounds the short ends into half circles.
    engine::DrawNode* face = rimmedPlate(size, size.height / 2.0f, kRim, kRimColour, fill);
    engine::Label* label = engine::Label::createWithSystemFont(
        text, "Arial Rounded MT Bold", fontSize, size, engine::TextHAlignment::CENTER,
        engine::TextVAlignment::CENTER);
    // The label is as large as the plate, so with both origins together its centred alignment puts
    // the text in the middle of the plate.
    label->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    label->setPosition(engine::Vec2(0.0f, 0.0f));
    face->addChild(label);
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(face, callback);
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    item->setName(name);
    return item;
}
