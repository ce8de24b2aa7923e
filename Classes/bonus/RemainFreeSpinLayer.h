#pragma once
// RemainFreeSpinLayer: the counter of free spins left, hanging under the top bar
// ("bg_remainFreeSpin" with the number in the "freespinLabel" char map) while free spins run.
// The player cannot close it and touches pass through it to the stage; the stage removes it
// when the free spins end.

#include "ui/PopupLayer.h"

namespace engine {
class Label;
}  // namespace engine

class RemainFreeSpinLayer : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(RemainFreeSpinLayer)

    const char* className() const override { return "RemainFreeSpinLayer"; }

    // Shows "%i" of spins at (160, 270), or (157, 270) from 10 on so that two digits stay
    // centred. Before the first call the label shows "0" at (160, 280).
    void setRemainSpinNum(int spins);
    engine::Label* getLabel() const { return m_label; }

  protected:
    RemainFreeSpinLayer() = default;
    bool init() override;
    void initLoad();

  private:
    engine::Label* m_label = nullptr;  // child
    int m_nRemain = 0;
};
