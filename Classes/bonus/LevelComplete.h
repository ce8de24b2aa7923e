#pragma once
// LevelComplete: announces a level reached ("BG_Levelup"): the new level in the "nb_level" char
// map, the coin gift in the "nb_score" char map and the new highest line bet in a system-font
// label (empty when the highest bet did not rise). The next button or a touch anywhere else
// closes it; its host pays the gift then.

#include <string>

#include "ui/PopupLayer.h"

namespace engine {
class Event;
class Label;
class Touch;
}  // namespace engine

class LevelComplete : public PopupLayer {
  public:
    ENGINE_CREATE_FUNC(LevelComplete)

    const char* className() const override { return "LevelComplete"; }

    // "%i" of level centred at (181, 220). Each call adds one label.
    void setLevelString(int level);
    // The gift text centred at (359, 155 x g_rY). Each call adds one label.
    void setGiftString(const std::string& text);
    // The highest line bet text, Arial 22, centred at (355, 60 x g_rY). Each call adds one
    // label; an empty text shows nothing.
    void setMaxBetString(const std::string& text);

    int getLevel() const { return m_nLevel; }

    void onClose(engine::Ref* sender);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

  protected:
    LevelComplete() = default;
    bool init() override;
    void initLoad();

  private:
    int m_nLevel = 0;
    std::string m_gift;
    std::string m_maxBet;
};
