/*
 * Keeps a symbol's position, anchor and visibility on a holder node and copies them onto a
 * separate picture sprite that is not its child. Setters only record; draw and visit do the
 * copying through pushStateToSprite, so a change reaches the picture at the next pass. The pulse
 * runs on the picture itself and m_action remembers that it is running.
 */
#include "stage/SymbolSprite.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/TransformActions.h"
#include "stage/SymbolInfo.h"
#include "ui/Tools.h"

namespace {
constexpr int kBoosterKind = 11;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.8f;
constexpr float kPulseRate = 2.0f;
}  // namespace

SymbolSprite* SymbolSprite::create(SymbolInfo* info) {
    if (info == nullptr) {
        return nullptr;
    }
    return engine::createObject<SymbolSprite>(info);
}

std::string SymbolSprite::imageFileFor(const SymbolInfo* info) {
    if (info->getType() == kBoosterKind) {
        return Tools::imageNameForName(info->getSzName());
    }
    return Tools::imageNameByStage(info->getSzName());
}

bool SymbolSprite::initClass(SymbolInfo* info) {
    if (!Node::init()) {
        return false;
    }
    m_action = false;
    m_symbolInfo = info;
    // The base setter is called directly and m_visible set beside it, so the holder starts hidden
    // and the first push hides the picture too.
    Node::setVisible(false);
    m_visible = false;
    m_sprite = engine::Sprite::create(imageFileFor(info));
    if (m_sprite == nullptr) {
        return false;
    }
    const engine::Size& size = m_sprite->getContentSize();
    m_width = static_cast<int>(size.width);
    m_height = static_cast<int>(size.height);
    return true;
}

// With m_pt at (100, 300) and a picture 120 high, the rectangle starts at (100, 180) and its far
// edge lies at y 300.
engine::Rect SymbolSprite::getRect() const {
    return engine::Rect(m_pt.x, m_pt.y - static_cast<float>(m_height), static_cast<float>(m_width),
                        static_cast<float>(m_height));
}

void SymbolSprite::setPosition(const engine::Vec2& position) {
    Node::setPosition(position);
    m_pt = position;
}

void SymbolSprite::setAnchorPoint(const engine::Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    m_anchorPt = anchor;
}

void SymbolSprite::setVisible(bool visible) {
    Node::setVisible(visible);
    m_visible = visible;
}

void SymbolSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& transform) {
    Node::draw(renderer, transform);
    pushStateToSprite();
}

void SymbolSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parent) {
    Node::visit(renderer, parent);
    // Pushing here as well as in draw means the picture is updated whether or not Node::visit
    // draws the holder.
    pushStateToSprite();
}

void SymbolSprite::pushStateToSprite() {
    if (m_sprite == nullptr) {
        return;
    }
    m_sprite->setVisible(m_visible);
    m_sprite->setAnchorPoint(m_anchorPt);
    m_sprite->setPosition(m_pt);
}

void SymbolSprite::dispAnimation() {
    // The win display calls this on every tick of a phase; without the m_action test each call
    // would restart the pulse.
    if (m_action || m_sprite == nullptr) {
        return;
    }
    m_sprite->setScale(1.0f);
    auto* grow =
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, kPulseScale), kPulseRate);
    auto* shrink =
        engine::EaseInOut::create(engine::ScaleTo::create(kPulseSeconds, 1.0f), kPulseRate);
    m_sprite->runAction(
        engine::RepeatForever::create(engine::Sequence::createWithTwoActions(grow, shrink)));
    m_action = true;
}

void SymbolSprite::stopAnimation() {
    if (m_sprite == nullptr) {
        return;
    }
    m_sprite->stopAllActions();
    // The pulse can be cut at any size between 1.0 and 1.2, so the scale is put back by hand.
    m_sprite->setScale(1.0f);
    if (m_symbolInfo != nullptr && m_symbolInfo->getAnimationNum() != 0) {
        m_sprite->setTexture(imageFileFor(m_symbolInfo));
    }
    m_action = false;
}
