#pragma once
// NoBoosterLayer: the prompt of a spin refused for want of boosters ("BG_booster"); its buy
// button leads to the booster store.

#include "meta/PromptLayer.h"

class NoBoosterLayer : public PromptLayer {
  public:
    ENGINE_CREATE_FUNC(NoBoosterLayer)
    const char* className() const override { return "NoBoosterLayer"; }

  protected:
    NoBoosterLayer() = default;
    bool init() override;
};
