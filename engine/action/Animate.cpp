/*
 * Animation holds the frames and their timing, and Animate maps progress onto a frame index and
 * sets that frame on the Sprite. startWithTarget() resets the index and, if asked, saves the
 * current picture; update() touches the sprite only when the index changes; stop() puts the saved
 * picture back.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

Animation* Animation::create() {
    auto* animation = new (std::nothrow) Animation();
    return detail::finishCreate(animation, animation != nullptr);
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    if (animation) {
        for (SpriteFrame* frame : frames) {
            animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(delayPerUnit);
        animation->setLoops(loops);
    }
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Nulls are dropped here, so the list that update() reads from holds only real frames.
    if (frame != nullptr) {
        m_frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename) {
    addSpriteFrame(SpriteFrame::create(filename));
}

float Animation::getDuration() const {
    // For example, 4 frames of 0.1 s in 2 loops last 0.8 s.
    return float(double(m_delayPerUnit) * double(m_frames.size()) * double(m_loops));
}

Animate* Animate::create(Animation* animation) {
    if (animation == nullptr) {
        return nullptr;
    }
    auto* action = new (std::nothrow) Animate();
    if (action) {
        // The duration is taken once; changing the animation's delay or loops later does not alter
        // this action's length.
        action->initWithDuration(animation->getDuration());
        action->m_animation = animation;
    }
    return detail::finishCreate(action, action != nullptr);
}

Animate* Animate::clone() const {
    return create(m_animation.get());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_shownIndex = -1;
    m_originalFrame = nullptr;
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite == nullptr) {
        if (target != nullptr) {
            logWarning("Animate: the target is not a Sprite; the animation shows nothing");
        }
        return;
    }
    if (m_animation->getRestoreOriginalFrame() && sprite->getTexture() != nullptr) {
        m_originalFrame =
            SpriteFrame::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
    }
}

void Animate::stop() {
    // This has to come before the base class stop(), which forgets the target.
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame() && m_originalFrame) {
        sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    const auto& frames = m_animation->getFrames();
    if (sprite == nullptr || frames.empty()) {
        return;
    }
    const unsigned loops = m_animation->getLoops();
    // Position inside the current loop, 0..1; the very end shows the last frame.
    double loopProgress = double(std::clamp(t, 0.0f, 1.0f)) * loops;
    // With 2 loops of 4 frames, t = 0.625 gives 1.25, which is 0.25 into the second loop and so
    // frame 1. At t = 1 the fraction would be 0 and show the first frame, hence the other branch.
    if (loopProgress < double(loops)) {
        loopProgress -= std::floor(loopProgress);
    } else {
        loopProgress = 1.0;
    }
    const int count = int(frames.size());
    // Frame i from i * delay on; the tiny tolerance keeps a step that lands exactly on a frame
    // boundary from showing the previous frame through rounding.
    int index = int(std::floor(loopProgress * count + 1e-6));
    // A loopProgress of 1.0 gives index == count, which is brought back to the last frame.
    index = std::clamp(index, 0, count - 1);
    if (index != m_shownIndex) {
        m_shownIndex = index;
        sprite->setSpriteFrame(frames[size_t(index)].get());
    }
}

}  // namespace engine
