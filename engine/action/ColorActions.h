#pragma once
// Opacity and colour actions. Values are interpolated in float from the values read at the
// start and rounded to the nearest whole step; at t = 1 they sit exactly on the goal.

#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    uint8_t m_start = 0;
    uint8_t m_goal = 0;
};

// Fades to full opacity (255).
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

// Fades to transparent (0).
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
  public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Color3B m_start;
    Color3B m_goal;
};

}  // namespace engine
