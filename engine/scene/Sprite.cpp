/*
 * Shows a rectangle of a texture as a single quad. The create functions all end in
 * createWithTexture() with a rectangle, and the setters here change the rectangle through
 * setTextureRect(), which gives the node the same content size. When drawn, the corners come from
 * the content size and the texture coordinates from the rectangle, so resizing the node alone
 * stretches the picture. A sprite with no texture or an empty rectangle draws nothing.
 */
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

Texture2D* loadPicture(const std::string& filename) {
    return Director::getInstance()->getTextureCache()->addImage(filename);
}

}  // namespace

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// A rect of zero size stands for the whole picture. With a null texture the rect is ignored and
// the content size stays untouched.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    init();
    m_texture = texture;
    if (texture != nullptr) {
        setTextureRect(rect.size == Size::ZERO ? Rect(Vec2::ZERO, texture->getContentSize())
                                               : rect);
    }
    return true;
}

Sprite* Sprite::create(const std::string& filename) {
    return create(filename, Rect::ZERO);
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return createWithTexture(loadPicture(filename), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, Rect::ZERO);
}

// The result is autoreleased: a caller keeps it by retaining it or adding it to a parent, which
// retains its children.
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->initWithTexture(texture, rect);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        // A null frame still yields a sprite, just one without a picture.
        return createWithTexture(nullptr);
    }
    return createWithTexture(frame->getTexture(), frame->getRect());
}

// A picture that cannot be loaded leaves the old texture and rectangle in place. A loaded one
// resets the rectangle to the whole picture, unlike the overload taking a texture.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = loadPicture(filename);
    if (texture == nullptr) {
        return;
    }
    m_texture = texture;
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    // An existing rectangle survives the swap, so the same part of the new texture is shown; only
    // a sprite whose rectangle is still empty takes the whole picture.
    const bool hadRect = m_rect.size != Size::ZERO;
    m_texture = texture;
    if (texture != nullptr && !hadRect) {
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    m_texture = frame->getTexture();
    setTextureRect(frame->getRect());
}

// Compares texture and rectangle, not the frame's identity, so two frames describing the same area
// both match.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    Texture2D* texture = m_texture.get();
    if (texture == nullptr || m_rect.size.width <= 0 || m_rect.size.height <= 0) {
        return;
    }
    const Size& size = getContentSize();
    const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                             transform.apply(Vec2(0, size.height)),
                             transform.apply(Vec2(size.width, size.height))};
    // Off the screen (another page of a scrolled layer): not drawn, and not loaded for it.
    if (renderer.isOutsideView(corners)) {
        return;
    }
    const TextureHandle handle = texture->attachedHandle();
    if (handle == kNoTexture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        return;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // The rectangle is in points and the texture size in pixels, hence the scale. With scale 2 and
    // a texture 200 pixels wide, x from 10 to 60 gives u from 0.1 to 0.6.
    float u0 = m_rect.getMinX() * scale / texW;
    float u1 = m_rect.getMaxX() * scale / texW;
    float v0 = m_rect.getMinY() * scale / texH;  // picture top
    float v1 = m_rect.getMaxY() * scale / texH;
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite keeps its
    // place and size.
    if (m_flippedX) {
        std::swap(u0, u1);
    }
    if (m_flippedY) {
        std::swap(v0, v1);
    }
    // Same order as the corners; v grows downwards in the picture, so the two bottom corners take
    // v1.
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    const Color3B& c = getDisplayedColor();
    renderer.drawQuad(handle, corners, uvs, Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

}  // namespace engine
