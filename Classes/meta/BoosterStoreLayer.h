#pragma once
// BoosterStoreLayer: the five booster packs of the economy tables (see StoreLayer).

#include "meta/StoreLayer.h"

class BoosterStoreLayer : public StoreLayer {
  public:
    ENGINE_CREATE_FUNC(BoosterStoreLayer)
    const char* className() const override { return "BoosterStoreLayer"; }

  protected:
    BoosterStoreLayer() = default;
    bool init() override;
};
