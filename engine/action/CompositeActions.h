#pragma once
// Actions made of actions: DelayTime, Sequence, Spawn, Repeat, RepeatForever.
//
// Time hand-over: a Sequence finishes each part exactly (t = 1) before the next starts, and
// the time a step runs past the end of one part is spent on the next part in the same step.
// RepeatForever carries the time run past the end of one cycle into the next cycle, so a
// repeated Sequence keeps its phase however the frames fall. Instant parts (CallFunc, Show ...)
// run once each, in order, when the time reaches them.
//
// The composites retain their parts. Create functions return nullptr when a part is missing.

#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

// The parts of a create(a, b, c, nullptr) call: those before the first nullptr.
template <typename... Rest>
std::vector<FiniteTimeAction*> partsUpToNull(FiniteTimeAction* first, Rest... rest) {
    std::vector<FiniteTimeAction*> parts{first, static_cast<FiniteTimeAction*>(rest)...};
    std::vector<FiniteTimeAction*> upToNull;
    for (FiniteTimeAction* part : parts) {
        if (part == nullptr) {
            break;
        }
        upToNull.push_back(part);
    }
    return upToNull;
}

class Sequence : public ActionInterval {
  public:
    // Sequence::create(a, b, c, nullptr): the parts up to the first nullptr. At least one part.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return createWithVector(partsUpToNull(first, rest...));
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& parts);

    ~Sequence() override;
    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<FiniteTimeAction*> m_parts;  // retained
    std::vector<double> m_starts;            // start time of each part
    size_t m_current = 0;                    // first part not yet finished
    bool m_currentStarted = false;
};

// Runs its parts at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return createWithVector(partsUpToNull(first, rest...));
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& parts);

    ~Spawn() override;
    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    std::vector<FiniteTimeAction*> m_parts;  // retained
    std::vector<bool> m_finished;
};

// Runs an action `times` times in a row (times >= 1).
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return m_inner; }

  private:
    FiniteTimeAction* m_inner = nullptr;  // retained
    unsigned m_times = 1;
    unsigned m_completed = 0;
};

// Runs an interval action again and again; never done (stop it or its node).
class RepeatForever : public ActionInterval {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return m_inner; }

  private:
    ActionInterval* m_inner = nullptr;  // retained
};

}  // namespace engine
