#pragma once
// Instant actions: they do their one thing at their first step and are done.

#include <functional>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Calls a function once per run. The function may stop the target's actions or remove the
// target from the tree; the running action and its target stay alive until the call returns.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;

  protected:
    void execute() override;

  private:
    std::function<void()> m_function;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    Show* clone() const override;

  protected:
    void execute() override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    Hide* clone() const override;

  protected:
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;

  protected:
    void execute() override;
};

// Removes the target from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

  protected:
    void execute() override;

  private:
    bool m_cleanup = true;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

  protected:
    void execute() override;

  private:
    Vec2 m_position;
};

}  // namespace engine
