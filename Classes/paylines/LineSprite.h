#pragma once
// LineSprite: the picture of one payline, drawn by a payline drawing (DrawLine) at the moment
// it is visited; never part of the scene. It holds the picture base name ("Line 07"), where
// and how the picture is placed (position, anchor, opacity 0-255) and the stage picture it
// shows, loaded when the name is set and kept, so drawing it again allocates nothing.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class LineSprite : public engine::Node {
  public:
    ENGINE_CREATE_FUNC(LineSprite)

    virtual const std::string& getSzName() const { return m_szName; }
    // Loads the current stage's picture of that base name (Tools::imageNameByStage).
    virtual void setSzName(const std::string& name);
    virtual const engine::Vec2& getPt() const { return m_pt; }
    virtual void setPt(const engine::Vec2& pt) { m_pt = pt; }
    virtual void setAnchorPt(const engine::Vec2& anchor) { m_anchorPt = anchor; }
    virtual float getPictureOpacity() const { return m_pictureOpacity; }
    virtual void setPictureOpacity(float opacity) { m_pictureOpacity = opacity; }

    // Draws the picture at its point, anchor and opacity in the space `parent` maps to design
    // space (the stage's).
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parent) override;

  protected:
    LineSprite() = default;

  private:
    std::string m_szName;
    engine::Vec2 m_pt;
    engine::Vec2 m_anchorPt;
    float m_pictureOpacity = 255.0f;
    engine::RefPtr<engine::Sprite> m_picture;
};
