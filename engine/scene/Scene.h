#pragma once
// Scene: the root of a screen's tree. Covers the whole design area: content size is the
// Director's design size, anchor and position at the origin.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)

  protected:
    Scene() = default;
    bool init() override;
};

}  // namespace engine
