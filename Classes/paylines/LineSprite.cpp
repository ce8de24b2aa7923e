/*
 * Applies point, anchor and opacity to the kept picture during the visit, so what the setters
 * changed shows at the next drawing.
 */
#include "paylines/LineSprite.h"

#include "ui/Tools.h"

void LineSprite::setSzName(const std::string& name) {
    // An unchanged name reuses the picture; while there is none, the same name tries the load
    // again.
    if (name == m_szName && m_picture != nullptr) {
        return;
    }
    m_szName = name;
    m_picture = engine::Sprite::create(Tools::imageNameByStage(name));
}

void LineSprite::visit(engine::Renderer& renderer, const engine::AffineTransform& parent) {
    Node::visit(renderer, parent);
    if (m_picture == nullptr) {
        return;
    }
    m_picture->setAnchorPoint(m_anchorPt);
    m_picture->setPosition(m_pt);
    // Clamped first, since a float outside the range of uint8_t has no defined conversion.
    const float opacity =
        m_pictureOpacity < 0.0f ? 0.0f : (m_pictureOpacity > 255.0f ? 255.0f : m_pictureOpacity);
    m_picture->setOpacity(static_cast<uint8_t>(opacity));
    m_picture->visit(renderer, parent);
}
