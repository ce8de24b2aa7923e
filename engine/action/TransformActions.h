#pragma once
// Scale, rotation and skew actions. Start values are read when the action starts; at t = 1
// the "To" forms sit exactly on their goal and the "By" forms on start + delta (ScaleBy: start
// times the factor).

#include "engine/action/Action.h"

namespace engine {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_startX = 0, m_startY = 0;
    float m_endX = 0, m_endY = 0;
    float m_deltaX = 0, m_deltaY = 0;
};

class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    float m_factorX = 1, m_factorY = 1;
};

// Rotation in degrees, positive clockwise. RotateTo turns the short way round (at most 180
// degrees), RotateBy by exactly its angle.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_goal = 0;
    float m_start = 0;
    float m_delta = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float m_delta = 0;
    float m_start = 0;
};

// Skew angles in degrees along x and y.
class SkewTo : public ActionInterval {
  public:
    static SkewTo* create(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    float m_startX = 0, m_startY = 0;
    float m_endX = 0, m_endY = 0;
    float m_deltaX = 0, m_deltaY = 0;
};

class SkewBy : public SkewTo {
  public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);
    SkewBy* clone() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace engine
