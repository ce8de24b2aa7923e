#pragma once
// ActionFloat: counts a value from `from` to `to` over its duration (linearly) and hands each
// value to a callback: value = from + (to - from) * t, exactly `to` at the end. The callback
// may stop the action or remove the node.

#include <functional>

#include "engine/action/Action.h"

namespace engine {

class ActionFloat : public ActionInterval {
  public:
    using Callback = std::function<void(float value)>;

    static ActionFloat* create(float duration, float from, float to, Callback callback);
    ActionFloat* clone() const override;
    void update(float t) override;

  private:
    float m_from = 0;
    float m_to = 0;
    Callback m_callback;
};

}  // namespace engine
