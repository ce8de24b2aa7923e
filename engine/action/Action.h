#pragma once
// Action: something that changes a node over time, stepped by the ActionManager.
//
// Hierarchy:
//   Action            base: a target, a tag, step(dt)/update(t)
//   FiniteTimeAction  has a duration
//   ActionInterval    runs for its duration; progress t = elapsed / duration, 0..1
//   ActionInstant     runs once, at its first step (duration 0)
//
// Time contract: elapsed time grows only by the dt of each step, starting with the first step
// after the action is started. An interval action whose accumulated dt reaches its duration
// (within kTimeEpsilon, so 3 steps of 0.1 s finish a 0.3 s action) is done and has been updated
// with t = 1 exactly. An action object runs on one node at a time; clone() makes a fresh copy
// that can run elsewhere.
//
// Every concrete action is made with its static create(...), which returns an autoreleased
// object, or nullptr when the arguments are unusable (e.g. a null inner action).

#include <new>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // A copy that has not been started.
    virtual Action* clone() const = 0;

    virtual bool isDone() const { return true; }
    // Called by the ActionManager before the first step. Restarts the action.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the target is forgotten.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt);
    // Applies progress t (0 at the start, 1 at the end; easing may go slightly beyond).
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }
    FiniteTimeAction* clone() const override = 0;

  protected:
    float m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    // Tolerance on accumulated time: an action is done once elapsed >= duration - epsilon.
    static constexpr double kTimeEpsilon = 1e-6;

    ActionInterval* clone() const override = 0;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds of dt received since the start (may exceed the duration on the last step).
    double getElapsed() const { return m_elapsed; }

  protected:
    bool initWithDuration(float duration);

    double m_elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;

    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Performs the instant action (t is ignored); called once per run.
    void update(float t) override;

  protected:
    // What the action does; runs once per start.
    virtual void execute() = 0;

    bool m_done = false;
};

namespace detail {
// Finishes the create convention: autoreleases a successfully initialised object, deletes a
// failed one.
template <typename T>
T* finishCreate(T* object, bool ok) {
    if (object && ok) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
}  // namespace detail

}  // namespace engine
