/*
 * Hands out shared textures and remembers names that failed. The map owns one reference per entry,
 * taken in addImage() and given back by each removal.
 */
#include "engine/scene/TextureCache.h"

#include "engine/io/FileUtils.h"
#include "engine/scene/Texture2D.h"

namespace engine {

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& nameOrPath) {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // Keys are resolved paths, so this finds a texture only when given one; a short name is
    // resolved below and then looked up again.
    if (auto it = m_textures.find(nameOrPath); it != m_textures.end()) {
        return it->second;
    }
    if (m_failed.count(nameOrPath) != 0) {
        return nullptr;
    }
    const std::string path = FileUtils::getInstance()->fullPathForFilename(nameOrPath);
    if (path.empty()) {
        m_failed.insert(nameOrPath);
        return nullptr;  // FileUtils logged the missing name
    }
    if (auto it = m_textures.find(path); it != m_textures.end()) {
        return it->second;
    }
    Texture2D* texture = Texture2D::createWithFile(path);
    if (texture == nullptr) {
        // Recorded under the name asked for, so another name for the same file is still tried.
        m_failed.insert(nameOrPath);
        return nullptr;
    }
    texture->retain();
    m_textures.emplace(path, texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            // Erasing drops only the pointer; the release() after it gives back the cache's
            // reference.
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = m_textures.find(path);
    if (it != m_textures.end()) {
        Texture2D* texture = it->second;
        m_textures.erase(it);
        texture->release();
    }
}

size_t TextureCache::removeUnusedTextures() {
    size_t removed = 0;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so release() destroys the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = m_textures.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

void TextureCache::removeAllTextures() {
    m_failed.clear();
    // The map is emptied before the first release, so no entry can be found while its texture is
    // being destroyed.
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [path, texture] : textures) {
        texture->release();
    }
}

}  // namespace engine
