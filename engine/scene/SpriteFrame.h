#pragma once
// SpriteFrame: a rectangle of a texture (in points, origin top-left of the picture), the unit
// of frame animation and of Sprite::setSpriteFrame.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
  public:
    // The frame of a picture name (resolved through FileUtils); a zero rect means the whole
    // picture. nullptr when the picture cannot be loaded.
    static SpriteFrame* create(const std::string& filename, const Rect& rect = Rect::ZERO);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect = Rect::ZERO);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }

  private:
    SpriteFrame() = default;
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
};

}  // namespace engine
