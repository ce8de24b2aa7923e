#pragma once
// SymbolSprite: one symbol on a reel. A holder node that owns (retains) the picture sprite of
// its symbol. The picture is added to the stage by the stage; the holder itself is never part
// of the drawn scene. Position, anchor and visibility set on the holder are recorded and pushed
// onto the picture when the holder is drawn or visited, which the stage does for every holder
// of every reel after drawing itself, so a frame shows the reels as the last tick left them.
//
// The picture of the booster is the shared one ("<name>-hd.png"); every other symbol shows the
// current stage's own picture ("<name>_<stage tag>-hd.png").

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class SymbolInfo;

class SymbolSprite : public engine::Node {
  public:
    // A holder for info (not owned: the stage's symbol list outlives every holder), with its
    // picture loaded; nullptr when info is null.
    static SymbolSprite* create(SymbolInfo* info);

    virtual const engine::Vec2& getPt() const { return m_pt; }
    virtual void setPt(const engine::Vec2& pt) { m_pt = pt; }
    virtual void setAnchorPt(const engine::Vec2& anchor) { m_anchorPt = anchor; }
    // Whether the pulse runs (dispAnimation to stopAnimation).
    virtual bool getAction() const { return m_action; }
    virtual engine::Sprite* getSprite() const { return m_sprite.get(); }
    // The rectangle with origin (pt.x, pt.y - height) and the picture's size.
    virtual engine::Rect getRect() const;

    SymbolInfo* getSymbolInfo() const { return m_symbolInfo; }
    // Picture size in points, truncated to integers when the picture was loaded.
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Recorded, and pushed onto the picture at the next draw.
    void setPosition(const engine::Vec2& position) override;
    using Node::setPosition;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setVisible(bool visible) override;

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform) override;
    void visit(engine::Renderer& renderer, const engine::AffineTransform& parent) override;
    // Copies visibility, anchor and position onto the picture.
    void pushStateToSprite();

    // Starts the pulse (scale 1.0 -> 1.2 -> 1.0, 0.8 s each way, ease in-out rate 2, forever)
    // unless it already runs.
    void dispAnimation();
    // Stops the pulse at scale 1.0; a special symbol (one with animation frames) gets its still
    // picture back.
    void stopAnimation();

    // The picture file the symbol shows on the current stage.
    static std::string imageFileFor(const SymbolInfo* info);

  protected:
    SymbolSprite() = default;
    using engine::Node::init;
    bool init(SymbolInfo* info) { return initClass(info); }
    bool initClass(SymbolInfo* info);

    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

  private:
    SymbolInfo* m_symbolInfo = nullptr;
    bool m_visible = false;
    int m_width = 0;
    int m_height = 0;
    engine::Vec2 m_pt;
    engine::Vec2 m_anchorPt;
    bool m_action = false;
    engine::RefPtr<engine::Sprite> m_sprite;
};
