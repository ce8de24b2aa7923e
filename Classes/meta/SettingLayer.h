#pragma once
// SettingLayer: the settings pop-up. Music and sound switches (each stored in the profile at
// once; music follows at once: switched on it starts the lobby track, off it pauses the music
// channel), the play options quick stop and turbo (stored in the profile, off until switched
// on), three host services: rate the game, free coins for a video, more games, and HISTORY,
// which opens the last rounds (HistoryLayer) over it until that is closed.
// Opened by the lobby and by the stage; its close button runs the close handler its opener
// installed (the opener's remove operation, which may release the pop-up). Modal: while it is
// up it claims every touch, so nothing under it is pressed.

#include <functional>

#include "ui/BaseLayer.h"

namespace engine {
class Menu;
class MenuItemImage;
class MenuItemToggle;
class Ref;
class Touch;
}  // namespace engine

class SettingLayer : public BaseLayer {
  public:
    ENGINE_CREATE_FUNC(SettingLayer)

    void onSound(engine::Ref* sender);
    void onMusic(engine::Ref* sender);
    void onRateGame(engine::Ref* sender);
    void onFreeCoins(engine::Ref* sender);
    void onMoreGames(engine::Ref* sender);
    void onClose(engine::Ref* sender);
    // What the close button (and the back key) runs; without one a close only logs.
    void setCloseHandler(std::function<void()> handler) { m_onClose = std::move(handler); }
    void onQuickStop(engine::Ref* sender);
    void onTurbo(engine::Ref* sender);
    // Opens the history over the settings (once: a second tap while it is up does nothing).
    void onHistory(engine::Ref* sender);
    // Takes the history away; the settings take touches again.
    void removeHistoryLayer();

    // Item 0 of a switch shows while its setting is on, item 1 while it is off.
    engine::MenuItemToggle* getMusicToggle() const { return m_musicToggle; }
    engine::MenuItemToggle* getSoundToggle() const { return m_soundToggle; }
    engine::MenuItemImage* getCloseButton() const { return m_closeButton; }
    engine::MenuItemImage* getRateButton() const { return m_rateButton; }
    engine::MenuItemImage* getFreeCoinsButton() const { return m_freeCoinsButton; }
    engine::MenuItemImage* getMoreGamesButton() const { return m_moreGamesButton; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "music", "sound", "quickStop", "turbo": whether each switch shows on. Buttons "close",
    // "music", "sound", "rate", "moreGames", "freeCoins", "quickStop", "turbo", "history".
    void reportState(StateReport& report) const override;

  protected:
    SettingLayer() = default;
    bool init() override;
    // The back key presses the close button.
    engine::MenuItem* backKeyButton() override;

  private:
    void initLoad();

    engine::MenuItemImage* m_closeButton = nullptr;  // in the pop-up's menu
    engine::MenuItemToggle* m_musicToggle = nullptr;
    engine::MenuItemToggle* m_soundToggle = nullptr;
    engine::MenuItemImage* m_rateButton = nullptr;
    engine::MenuItemImage* m_moreGamesButton = nullptr;
    engine::MenuItemImage* m_freeCoinsButton = nullptr;
    std::function<void()> m_onClose;
    engine::MenuItemToggle* m_quickStopToggle = nullptr;
    engine::MenuItemToggle* m_turboToggle = nullptr;
    engine::Menu* m_menu = nullptr;
    BaseLayer* m_history = nullptr;  // the history shown over the settings, or nullptr
};
