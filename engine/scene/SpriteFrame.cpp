/*
 * Builds frames from a picture name, by way of the Director's texture cache, or from a texture at
 * hand. Both routes end in initWithTexture(), and a null texture yields nullptr instead of a
 * frame.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/director/Director.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) {
        return nullptr;
    }
    if (!frame->initWithTexture(texture, rect)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (texture == nullptr) {
        return false;
    }
    m_texture = texture;
    // Only the size is compared, so a zero size with a non-zero origin also becomes the whole
    // picture from (0, 0).
    m_rect = rect.size == Size::ZERO ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    return true;
}

}  // namespace engine
