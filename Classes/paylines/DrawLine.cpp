/*
 * Draws a payline's picture with an opacity worked out during the visit itself, so the pulse runs
 * at the pace of drawing, not of a clock. init creates the line sprite before it calls
 * setLineSysIdx, which needs it.
 */
#include "paylines/DrawLine.h"

#include <cstdio>

#include "paylines/PositionSetting.h"

namespace {
constexpr float kPulseStep = 0.03f;
constexpr float kOpaque = 255.0f;
}  // namespace

bool DrawLine::init() {
    m_lineSprite = LineSprite::create();
    if (m_lineSprite == nullptr) {
        return false;
    }
    m_lineSprite->setAnchorPt(engine::Vec2(0.0f, 1.0f));
    setLineSysIdx(0);
    return true;
}

void DrawLine::setLineSysIdx(int idx) {
    char name[24];
    std::snprintf(name, sizeof name, "Line %02d", idx + 1);
    m_lineSprite->setSzName(name);
    m_lineSprite->setPt(PositionSetting::returnLineSystemPosition(idx + 1));
}

void DrawLine::visit(engine::Renderer& renderer, const engine::AffineTransform& parent) {
    Node::visit(renderer, parent);
    if (!m_shown) {
        return;
    }
    float opacity = kOpaque;
    if (m_win) {
        // From 0 upward the first winning visits give 0.03 and 0.06, drawn as 7 and 15; at either
        // end the value is clamped and the direction turns.
        m_pulse += m_rising ? kPulseStep : -kPulseStep;
        if (m_pulse >= 1.0f) {
            m_pulse = 1.0f;
            m_rising = false;
        } else if (m_pulse <= 0.0f) {
            m_pulse = 0.0f;
            m_rising = true;
        }
        opacity = static_cast<float>(static_cast<int>(m_pulse * kOpaque));
    }
    m_lineSprite->setPictureOpacity(opacity);
    m_lineSprite->visit(renderer, parent);
}
