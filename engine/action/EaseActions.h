#pragma once
// Eased actions: wrap an interval action and feed it eased progress (see Easing.h). They last
// as long as the wrapped action and end exactly where it ends.

#include "engine/action/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
  public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return m_inner; }

  protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    ActionInterval* m_inner = nullptr;  // retained
};

// Eases with a rate (the exponent of the curve).
class EaseRateAction : public ActionEase {
  public:
    float getRate() const { return m_rate; }

  protected:
    float m_rate = 1;
};

class EaseIn : public EaseRateAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseOut : public EaseRateAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseInOut : public EaseRateAction {
  public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseBackIn : public ActionEase {
  public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseBackOut : public ActionEase {
  public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;

  protected:
    float ease(float t) const override;
};

class EaseBackInOut : public ActionEase {
  public:
    static EaseBackInOut* create(ActionInterval* action);
    EaseBackInOut* clone() const override;

  protected:
    float ease(float t) const override;
};

}  // namespace engine
