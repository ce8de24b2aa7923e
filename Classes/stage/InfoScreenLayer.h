#pragma once
// InfoScreenLayer: the paytable of the machine being played, slid over the stage. Two pages the
// player turns with the arrow buttons or by dragging: the pay table (the themed artwork that
// carries the pays, with the machine's twelve symbol pictures placed on it) and the machine's
// paylines, each drawn as a small window with its cells lit. It reads no pay numbers: those are
// artwork. The close button asks the stage that opened it to take it away. Modal: while it is
// up it claims every touch, so nothing on the stage under it is pressed.

#include <array>
#include <string>

#include "ui/BaseLayer.h"

namespace engine {
class Event;
class Layer;
class MenuItemImage;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BaseStage;
class CustomScrollLayer;

class InfoScreenLayer : public BaseLayer {
  public:
    static constexpr int kSymbolCount = 12;
    static constexpr int kPageCount = 2;

    ENGINE_CREATE_FUNC(InfoScreenLayer)
    // The paytable screen created last (nullptr once it is gone).
    static InfoScreenLayer* instance();
    ~InfoScreenLayer() override;

    // Picture names of the symbols: 0-7 "item_01" ... "item_08", 8 "scatter", 9 "wild",
    // 10 "bonus", 11 "booster"; "" for any other value.
    static std::string returnSymbolName(int i);

    void onClose(engine::Ref* sender);
    // Turn to the next or the previous page (nothing past either end).
    void onNextPage(engine::Ref* sender);
    void onPrevPage(engine::Ref* sender);

    // The page shown or being turned to (0 pays, 1 paylines).
    unsigned getCurrentPage() const;
    CustomScrollLayer* getPager() const { return m_pager; }
    engine::Sprite* getSymbolPicture(int i) const;
    engine::MenuItemImage* getCloseButton() const { return m_closeButton; }
    // Paylines drawn on the second page.
    int getPaylineCount() const { return m_nPaylines; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override;
    // "page" (0 pays, 1 paylines) and "paylines" (how many the second page draws). Buttons
    // "close", "nextPage", "prevPage".
    void reportState(StateReport& report) const override;

  protected:
    InfoScreenLayer() = default;
    bool init() override;

  private:
    void initLoad();
    engine::Layer* loadPayPage();
    engine::Layer* loadPaylinesPage();
    void loadButtons();
    void updateArrows();

    BaseStage* m_stage = nullptr;  // the stage that opened it (not owned)
    engine::Sprite* m_background = nullptr;
    std::array<engine::Sprite*, kSymbolCount> m_symbols{};  // children of the pay page
    engine::MenuItemImage* m_closeButton = nullptr;
    engine::MenuItemImage* m_nextButton = nullptr;
    engine::MenuItemImage* m_prevButton = nullptr;
    CustomScrollLayer* m_pager = nullptr;
    int m_nPaylines = 0;
};
