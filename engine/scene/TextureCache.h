#pragma once
// TextureCache: decoded pictures by resolved path, so a picture used again (every frame, by many
// sprites) is loaded once. Owned by the Director; the cache holds one reference per texture.

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class Texture2D;

class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of a picture name (resolved through FileUtils) or path; nullptr when it cannot
    // be found or its PNG header read (its pixels load when first drawn, see Texture2D). The
    // failure is logged once: later asks for the same name answer nullptr quietly until
    // removeAllTextures().
    Texture2D* addImage(const std::string& nameOrPath);
    // The cached texture for a resolved path, or nullptr.
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Lets go of every texture only the cache still holds (no sprite, label or other owner
    // keeps it); a later addImage loads it again. Returns how many went.
    size_t removeUnusedTextures();
    size_t getTextureCount() const { return m_textures.size(); }

  private:
    std::unordered_map<std::string, Texture2D*> m_textures;
    std::unordered_set<std::string> m_failed;  // names that could not be loaded
};

}  // namespace engine
