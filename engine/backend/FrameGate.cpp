/*
 * Records a frame into m_current between beginFrame() and endFrame(), then either draws it, drops
 * it as a repeat, or keeps it for a later read. Swapping moves the kept frame into m_last and
 * leaves the old storage for the next recording. Two flags steer this: m_lastValid lets an equal
 * frame be skipped, m_lastPending marks a kept frame that still has to be drawn. Texture calls go
 * straight to the device unless m_last names the texture, in which case the flags decide what must
 * happen first.
 */
#include "engine/backend/FrameGate.h"

#include <algorithm>
#include <cstring>

namespace engine {

// memcmp would also compare padding bytes, so there must be none: four floats and four colour
// bytes make exactly 20.
static_assert(sizeof(RenderVertex) == 20, "RenderVertex is compared byte for byte");

void FrameGate::DrawList::reset() {
    batches.clear();
    vertices.clear();
    indices.clear();
}

bool FrameGate::DrawList::names(TextureHandle texture) const {
    return std::any_of(batches.begin(), batches.end(),
                       [texture](const Batch& b) { return b.texture == texture; });
}

bool FrameGate::DrawList::operator==(const DrawList& other) const {
    if (std::memcmp(clear, other.clear, sizeof clear) != 0 || width != other.width ||
        height != other.height || batches.size() != other.batches.size() ||
        vertices.size() != other.vertices.size() || indices.size() != other.indices.size()) {
        return false;
    }
    // firstVertex and firstIndex need no comparison: they are running sums of the counts before
    // them, so equal counts in equal order give equal offsets.
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& a = batches[i];
        const Batch& b = other.batches[i];
        if (a.texture != b.texture || a.vertexCount != b.vertexCount ||
            a.indexCount != b.indexCount) {
            return false;
        }
    }
    // Byte equality: a -0 against a 0 only costs one frame drawn that did not need to be.
    return std::memcmp(vertices.data(), other.vertices.data(),
                       vertices.size() * sizeof(RenderVertex)) == 0 &&
           std::memcmp(indices.data(), other.indices.data(), indices.size() * sizeof(int)) == 0;
}

FrameGate::FrameGate(RenderDevice& device, FrameDrawing policy)
    : m_device(device), m_policy(policy) {}

FrameGate::~FrameGate() {
    // A frame still waiting is dropped undrawn, but the textures held back for it must still be
    // released.
    destroyDeferred();
}

TextureHandle FrameGate::loadTexture(const std::string& path, int* width, int* height) {
    return m_device.loadTexture(path, width, height);
}

TextureHandle FrameGate::createTexture(const PixelImage& image) {
    return m_device.createTexture(image);
}

void FrameGate::destroyTexture(TextureHandle texture) {
    if (texture == kNoTexture) {
        return;
    }
    if (m_lastPending && m_last.names(texture)) {
        m_deferredDestroys.push_back(texture);
        return;
    }
    // The device may give the same number to a new texture; an equal draw list would then stand
    // for a different picture, so the next frame must not be skipped.
    if (m_last.names(texture)) {
        m_lastValid = false;
    }
    m_device.destroyTexture(texture);
}

void FrameGate::setTextureFilter(TextureHandle texture, TextureFilter filter) {
    // The filter is not part of the draw list, so the comparison alone would miss this change.
    if (m_last.names(texture)) {
        m_lastValid = false;
    }
    m_device.setTextureFilter(texture, filter);
}

void FrameGate::setPolicy(FrameDrawing policy) {
    // Settles a waiting frame first, because the Always and WhenChanged branches of endFrame()
    // neither test nor clear m_lastPending.
    if (m_lastPending) {
        draw(m_last);
    }
    m_policy = policy;
}

void FrameGate::invalidate() {
    m_lastValid = false;
    // Before the first finished frame m_last is empty and there is nothing to draw again.
    if (m_policy == FrameDrawing::OnDemand && m_framesFinished > 0) {
        m_lastPending = true;
    }
}

void FrameGate::beginFrame(uint8_t r, uint8_t g, uint8_t b) {
    m_current.reset();
    m_current.clear[0] = r;
    m_current.clear[1] = g;
    m_current.clear[2] = b;
    // The size takes part in the comparison, so the same scene after a resize counts as changed.
    m_current.width = m_device.outputWidth();
    m_current.height = m_device.outputHeight();
    m_inFrame = true;
}

void FrameGate::drawTriangles(TextureHandle texture, const RenderVertex* vertices, int vertexCount,
                              const int* indices, int indexCount) {
    if (!m_inFrame || vertices == nullptr || vertexCount <= 0 || indices == nullptr ||
        indexCount <= 0) {
        return;
    }
    Batch batch;
    batch.texture = texture;
    // Offsets are taken before appending: after a first call with 4 vertices and 6 indices, the
    // second gets firstVertex 4 and firstIndex 6. Index values stay as given, because draw()
    // passes each batch a pointer to its own first vertex.
    batch.firstVertex = static_cast<int>(m_current.vertices.size());
    batch.vertexCount = vertexCount;
    batch.firstIndex = static_cast<int>(m_current.indices.size());
    batch.indexCount = indexCount;
    m_current.batches.push_back(batch);
    m_current.vertices.insert(m_current.vertices.end(), vertices, vertices + vertexCount);
    m_current.indices.insert(m_current.indices.end(), indices, indices + indexCount);
}

void FrameGate::endFrame() {
    if (!m_inFrame) {
        return;
    }
    m_inFrame = false;
    ++m_framesFinished;
    switch (m_policy) {
        case FrameDrawing::Always:
            draw(m_current);
            std::swap(m_current, m_last);
            break;
        case FrameDrawing::WhenChanged:
            if (m_lastValid && m_current == m_last) {
                break;  // the window already shows this frame
            }
            draw(m_current);
            std::swap(m_current, m_last);
            break;
        case FrameDrawing::OnDemand:
            if (!m_lastPending && m_lastValid && m_current == m_last) {
                break;  // the device holds this very frame already
            }
            // A frame still waiting is replaced without being drawn: ten differing frames followed
            // by one read raise framesFinished() by ten and framesDrawn() by one.
            std::swap(m_current, m_last);
            m_lastPending = true;
            m_lastValid = false;
            destroyDeferred();  // the frame that named them is gone undrawn
            break;
    }
}

bool FrameGate::readPixels(PixelImage& out) {
    if (m_lastPending) {
        draw(m_last);
    }
    return m_device.readPixels(out);
}

void FrameGate::draw(const DrawList& list) {
    m_device.beginFrame(list.clear[0], list.clear[1], list.clear[2]);
    for (const Batch& b : list.batches) {
        m_device.drawTriangles(b.texture, list.vertices.data() + b.firstVertex, b.vertexCount,
                               list.indices.data() + b.firstIndex, b.indexCount);
    }
    m_device.endFrame();
    ++m_framesDrawn;
    m_lastValid = true;
    // Compared by address, since only drawing the kept frame itself ends the wait; endFrame()
    // passes m_current and swaps it in afterwards.
    if (&list == &m_last && m_lastPending) {
        m_lastPending = false;
        destroyDeferred();
    }
}

void FrameGate::destroyDeferred() {
    std::vector<TextureHandle> doomed;
    // Emptied before the first destroy, so each entry is handed to the device once.
    doomed.swap(m_deferredDestroys);
    for (TextureHandle texture : doomed) {
        m_device.destroyTexture(texture);
    }
}

}  // namespace engine
