#pragma once
// Sprite: a node that draws a rectangle of a texture.
//
// The content size is the texture rectangle's size in points. Anchor (0.5, 0.5) by default.
// A picture that cannot be found or read never yields a null sprite: create(filename) then
// returns an empty sprite (no texture, size zero, draws nothing) and the failure is logged once
// by the file lookup or the texture loader, so a missing picture shows as nothing, not a crash.

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class Sprite : public Node {
  public:
    ENGINE_CREATE_FUNC(Sprite)
    static Sprite* create(const std::string& filename);
    // rect in points, origin at the picture's top-left corner.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Swaps to a picture file and shows all of it. A file that cannot be loaded leaves the sprite
    // as it was.
    virtual void setTexture(const std::string& filename);
    // Swaps the texture and keeps the texture rectangle (all of the new texture when the sprite
    // had no rectangle yet). nullptr leaves the sprite empty.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // The part of the texture shown, in points; also sets the content size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Whether frame shows the same texture and rectangle as the sprite now does.
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { m_flippedX = flipped; }
    void setFlippedY(bool flipped) { m_flippedY = flipped; }
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    Sprite() = default;
    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);

  private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_flippedX = false;
    bool m_flippedY = false;
};

}  // namespace engine
