#pragma once
// Frame animation. An Animation is a list of sprite frames shown for delayPerUnit seconds each,
// `loops` times over. Animate plays it on a Sprite: frame i is shown from i * delay on; at the
// end the last frame stays, or, with setRestoreOriginalFrame(true), the frame the sprite had
// before the animation comes back (also when the action is stopped early).

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class SpriteFrame;

class Animation : public Ref {
  public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // Adds a frame covering the whole picture; a picture that cannot be loaded is skipped
    // (the loader logs it).
    void addSpriteFrameWithFile(const std::string& filename);

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay > 0 ? delay : 0; }
    float getDelayPerUnit() const { return m_delayPerUnit; }
    void setLoops(unsigned loops) { m_loops = loops > 0 ? loops : 1; }
    unsigned getLoops() const { return m_loops; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    // Seconds for all loops.
    float getDuration() const;

  private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

class Animate : public ActionInterval {
  public:
    // nullptr when animation is null.
    static Animate* create(Animation* animation);

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation.get(); }
    // Index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return m_shownIndex; }

  private:
    RefPtr<Animation> m_animation;
    RefPtr<SpriteFrame> m_originalFrame;
    int m_shownIndex = -1;
};

}  // namespace engine
