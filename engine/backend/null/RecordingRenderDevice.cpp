/*
 * Notes textures and draw calls in memory and rasterises nothing. Textures are entries in
 * m_textures under a counting handle, holding size, filter and, for files, the path. A frame
 * gathers in the first m_currentCount slots of m_current, and endFrame() exchanges them into
 * m_last. Slots beyond that count are leftovers kept for their storage, not calls of the frame.
 */
#include "engine/backend/null/RecordingRenderDevice.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/PngInfo.h"

namespace engine {

RecordingRenderDevice::RecordingRenderDevice(int width, int height)
    : m_width(width), m_height(height) {}

void RecordingRenderDevice::setOutputSize(int width, int height) {
    m_width = width;
    m_height = height;
}

TextureHandle RecordingRenderDevice::loadTexture(const std::string& path, int* width, int* height) {
    TextureInfo info;
    // On failure the caller's width and height stay untouched and no handle is used up.
    if (!readPngSize(path, &info.width, &info.height)) {
        logWarning("RecordingRenderDevice: \"%s\" is not a readable PNG picture", path.c_str());
        return kNoTexture;
    }
    info.path = path;
    if (width != nullptr) {
        *width = info.width;
    }
    if (height != nullptr) {
        *height = info.height;
    }
    // The counter only moves on, so a destroyed texture's number does not pass to the next one
    // loaded.
    const TextureHandle handle = m_nextHandle++;
    m_textures.emplace(handle, std::move(info));
    return handle;
}

TextureHandle RecordingRenderDevice::createTexture(const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return kNoTexture;
    }
    // The pixels are not kept, and with no path set textureName() returns an empty name.
    TextureInfo info;
    info.width = image.width;
    info.height = image.height;
    const TextureHandle handle = m_nextHandle++;
    m_textures.emplace(handle, std::move(info));
    return handle;
}

void RecordingRenderDevice::destroyTexture(TextureHandle texture) {
    m_textures.erase(texture);
}

void RecordingRenderDevice::setTextureFilter(TextureHandle texture, TextureFilter filter) {
    if (auto it = m_textures.find(texture); it != m_textures.end()) {
        it->second.filter = filter;
    }
}

void RecordingRenderDevice::beginFrame(uint8_t, uint8_t, uint8_t) {
    // Only the count goes back; the slots keep their vectors, which assign() in drawTriangles()
    // fills again.
    m_currentCount = 0;
}

void RecordingRenderDevice::drawTriangles(TextureHandle texture, const RenderVertex* vertices,
                                          int vertexCount, const int* indices, int indexCount) {
    if (m_currentCount == m_current.size()) {
        m_current.emplace_back();
    }
    DrawCall& call = m_current[m_currentCount++];
    call.texture = texture;
    // A negative count is recorded as an empty list instead of forming a reversed range.
    call.vertices.assign(vertices, vertices + (vertexCount > 0 ? vertexCount : 0));
    call.indices.assign(indices, indices + (indexCount > 0 ? indexCount : 0));
}

void RecordingRenderDevice::endFrame() {
    // Swap buffers so both frames keep their capacity; the unused tail slots stay for reuse.
    if (m_last.size() < m_currentCount) {
        m_last.resize(m_currentCount);
    }
    // Going from a frame of 5 calls to one of 3, slots 0 to 2 are exchanged, then the two surplus
    // entries of m_last move to the end of m_current.
    for (size_t i = 0; i < m_currentCount; ++i) {
        std::swap(m_last[i], m_current[i]);
    }
    // m_last must list exactly this frame's calls: keep spare slots in m_current instead.
    while (m_last.size() > m_currentCount) {
        m_current.push_back(std::move(m_last.back()));
        m_last.pop_back();
    }
    m_currentCount = 0;
    ++m_frames;
}

bool RecordingRenderDevice::readPixels(PixelImage&) {
    return false;
}

const RecordingRenderDevice::TextureInfo* RecordingRenderDevice::textureInfo(
    TextureHandle texture) const {
    auto it = m_textures.find(texture);
    // The pointer leads into m_textures, so it must not be used after that texture is destroyed.
    return it == m_textures.end() ? nullptr : &it->second;
}

std::string RecordingRenderDevice::textureName(TextureHandle texture) const {
    const TextureInfo* info = textureInfo(texture);
    if (info == nullptr) {
        return {};
    }
    const size_t slash = info->path.find_last_of('/');
    return slash == std::string::npos ? info->path : info->path.substr(slash + 1);
}

}  // namespace engine
