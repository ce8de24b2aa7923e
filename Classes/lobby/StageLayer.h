#pragma once
// StageLayer: one page of the lobby's scroller, the tile of one machine. A locked tile shows
// its grey picture in both states and ignores taps; an unlocked one has its own normal and
// pressed pictures and a blinking lamp over it (the lamp changes every third frame). A tap on
// an unlocked tile, while the lobby takes touches, asks the lobby to open the machine.
//
// The locked state is fixed when the tile is built (setData); building a tile also asks for
// the lobby music.

#include "ui/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemImage;
class Ref;
class Sprite;
}  // namespace engine

class StageSelectLayer;

class StageLayer : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(StageLayer)

    // Builds the tile of stage number 1-6.
    void setData(int stageNumber);
    // The lobby that receives the tap (not owned).
    void setSelectLayer(StageSelectLayer* lobby) { m_owner = lobby; }

    int getStageNumber() const { return m_nStageNumber; }
    bool isLocked() const { return m_fLocked; }
    engine::MenuItemImage* getButton() const { return m_button; }

    // The tile's tap: ignored while the lobby takes no touches or the tile is locked.
    void onSelectLevel(engine::Ref* sender);
    void update(float dt) override;

  protected:
    StageLayer() = default;
    bool init() override;

  private:
    int m_nStageNumber = 0;
    bool m_fLocked = true;
    int m_nLampFrame = 0;
    int m_nFrameCounter = 0;
    StageSelectLayer* m_owner = nullptr;
    engine::Menu* m_menu = nullptr;  // children of the tile
    engine::MenuItemImage* m_button = nullptr;
    engine::Sprite* m_lamp = nullptr;
};
