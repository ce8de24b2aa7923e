#pragma once
// Position actions. The start position is read when the action starts, so the "To" forms end
// exactly at their goal and the "By" forms exactly at start + delta (at t = 1).

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 m_delta;
    Vec2 m_start;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_end;
};

// Moves by delta along `jumps` parabolic hops of the given height: at progress t the node is
// at start + delta * t, raised by height * 4 * f * (1 - f) with f the fraction of the current hop.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 m_delta;
    Vec2 m_start;
    float m_height = 0;
    int m_jumps = 0;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;

  private:
    Vec2 m_end;
};

}  // namespace engine
