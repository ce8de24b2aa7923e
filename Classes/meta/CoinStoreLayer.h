#pragma once
// CoinStoreLayer: the five coin packs of the economy tables (see StoreLayer).

#include "meta/StoreLayer.h"

class CoinStoreLayer : public StoreLayer {
  public:
    ENGINE_CREATE_FUNC(CoinStoreLayer)
    const char* className() const override { return "CoinStoreLayer"; }

  protected:
    CoinStoreLayer() = default;
    bool init() override;
};
