/*
 * Keeps a picture's size apart from its device handle, so a texture stays usable for layout while
 * no device holds it. Each constructor enters the object in one list and the destructor takes it
 * out, which is how detachAllFromDevice() reaches every texture.
 */
#include "engine/scene/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/io/PngInfo.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// The vector is never deleted, so a texture destroyed during program exit still finds a list to
// leave.
std::vector<Texture2D*>& liveTextures() {
    static auto* textures = new std::vector<Texture2D*>();
    return *textures;
}

RenderDevice* currentDevice() {
    return Director::getInstance()->getRenderer()->getDevice();
}

}  // namespace

Texture2D::Texture2D() {
    liveTextures().push_back(this);
}

Texture2D::~Texture2D() {
    // Both fields are clear after detachAllFromDevice(), so a texture that outlives its device
    // does not call into it.
    if (m_device != nullptr && m_handle != kNoTexture) {
        m_device->destroyTexture(m_handle);
    }
    std::erase(liveTextures(), this);
}

Texture2D* Texture2D::createWithFile(const std::string& path) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) {
        return nullptr;
    }
    if (!texture->initWithFile(path)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithImage(const PixelImage& image) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) {
        return nullptr;
    }
    if (!texture->initWithImage(image)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithFile(const std::string& path) {
    m_path = path;
    if (!readPngSize(path, &m_pixelsWide, &m_pixelsHigh)) {
        logWarning("Texture2D: \"%s\" is not a readable PNG picture", path.c_str());
        return false;
    }
    return true;
}

bool Texture2D::initWithImage(const PixelImage& image) {
    // The cast makes the product a size_t: a 2 x 2 picture needs 16 bytes, and a longer buffer is
    // accepted.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
        return false;
    }
    m_pixelsWide = image.width;
    m_pixelsHigh = image.height;
    RenderDevice* device = currentDevice();
    if (device != nullptr) {
        m_handle = device->createTexture(image);
        if (m_handle != kNoTexture) {
            m_device = device;
        }
    }
    // Having no device still counts as success, but with no path attachedHandle() cannot load
    // these pixels later.
    return true;
}

TextureHandle Texture2D::attachedHandle() {
    if (m_handle != kNoTexture) {
        return m_handle;
    }
    RenderDevice* device = currentDevice();
    // One try per device: a failed load is not repeated at each draw.
    if (device == nullptr || m_path.empty() || device == m_triedDevice) {
        return kNoTexture;
    }
    m_triedDevice = device;
    int w = 0, h = 0;
    const TextureHandle handle = device->loadTexture(m_path, &w, &h);
    if (handle != kNoTexture) {
        m_device = device;
        m_handle = handle;
        m_pixelsWide = w;
        m_pixelsHigh = h;
        // setFilter() could only remember a filter chosen before the handle existed.
        if (m_filter != TextureFilter::Linear) {
            device->setTextureFilter(handle, m_filter);
        }
    }
    return m_handle;
}

Size Texture2D::getContentSize() const {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // A scale of zero or less counts as 1; 100 pixels at scale 2 are 50 points.
    const float s = scale > 0 ? scale : 1.0f;
    return {m_pixelsWide / s, m_pixelsHigh / s};
}

void Texture2D::setFilter(TextureFilter filter) {
    m_filter = filter;
    if (m_device != nullptr && m_handle != kNoTexture) {
        m_device->setTextureFilter(m_handle, filter);
    }
}

void Texture2D::detachAllFromDevice() {
    for (Texture2D* texture : liveTextures()) {
        texture->m_device = nullptr;
        // Cleared too, so a new device at the same address is tried again.
        texture->m_triedDevice = nullptr;
        texture->m_handle = kNoTexture;
    }
}

}  // namespace engine
