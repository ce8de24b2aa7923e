#pragma once
// DrawLine: the drawing of one payline over the reel window, a child of the stage at z-order 4.
// Its own shown flag replaces the node's visibility (setVisible sets the flag; the node stays
// visible in the scene). Shown plain, the line picture is fully opaque; in the winning state
// its opacity pulses: 0.03 up or down per visit, from 0 to 1 in 34 frames and back, the pulse
// kept across state changes. The picture is the stage's "Line NN" (NN = payline number, two
// digits) with its top-left corner at the position table's corner of that payline.

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "paylines/LineSprite.h"

class DrawLine : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(DrawLine)

    // 0-based payline index; loads its picture and corner.
    virtual void setLineSysIdx(int idx);
    virtual bool getVisible() const { return m_shown; }
    virtual void setWin(bool win) { m_win = win; }
    // Sets the drawing's shown flag only.
    void setVisible(bool visible) override { m_shown = visible; }

    // Opacity the picture was last drawn with (0-255).
    float getLastOpacity() const {
        return m_lineSprite != nullptr ? m_lineSprite->getPictureOpacity() : 0.0f;
    }

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parent) override;

  protected:
    DrawLine() = default;
    bool init() override;

  private:
    bool m_shown = false;
    bool m_win = false;
    float m_pulse = 0.0f;
    bool m_rising = true;
    engine::RefPtr<LineSprite> m_lineSprite;
};
