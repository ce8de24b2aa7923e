#pragma once
// NoMoneyLayer: the prompt of a spin refused for want of coins ("BG_nomoney"); its buy button
// leads to the coin store.

#include "meta/PromptLayer.h"

class NoMoneyLayer : public PromptLayer {
  public:
    ENGINE_CREATE_FUNC(NoMoneyLayer)
    const char* className() const override { return "NoMoneyLayer"; }

  protected:
    NoMoneyLayer() = default;
    bool init() override;
};
