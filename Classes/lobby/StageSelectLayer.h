#pragma once
// StageSelectLayer: the lobby, the game's home screen. Six machine tiles in a paged scroller,
// the top bar (balance, boosters, level, experience and its bar), the collect button that pays
// the hourly bonus with its countdown, the free-coin and free-booster buttons (host requests)
// and the settings button. Tapping an unlocked tile opens that machine.
//
// A new lobby is built every time the lobby is shown. Building it unlocks the machines the
// level has reached (flags are only ever set, never cleared), starts the countdown (one tick a
// second), runs the daily-gift due check and registers the lobby as the host's listener. While
// it is up g_nPageState is 2, it eases the balance label towards g_rMyBalance (a twentieth of
// the gap a frame, snapping once a step is under half a coin) and raises the daily-gift pop-up
// when one is due. Pop-ups it hosts are modal: the lobby under them takes no touch.

#include <array>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "host/GameListener.h"
#include "lobby/DailyBonusLayer.h"
#include "meta/SettingLayer.h"
#include "ui/BaseLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
}  // namespace engine

class CustomScrollLayer;
class StageLayer;

class StageSelectLayer : public BaseLayer, public GameListener {
  public:
    static constexpr int kStageCount = 6;
    static constexpr int kPageWidthOffset = 250;
    static constexpr float kTrackerSeconds = 0.5f;
    static constexpr float kBonusTickSeconds = 1.0f;
    static constexpr int kDailyBonusZ = 100;
    static constexpr int kSettingZ = 7;

    ENGINE_CREATE_FUNC(StageSelectLayer)
    // A new scene (named "StageSelectLayer") holding a new lobby.
    static engine::Scene* scene();
    // The lobby built last (nullptr once it is gone).
    static StageSelectLayer* instance();
    ~StageSelectLayer() override;

    // Opens the machine with stage index 0-5 when it is unlocked and no pop-up is in the way:
    // g_nGameStage, g_nThemeSelectNum and the profile's "themeIdx" follow, and the stage's scene
    // replaces the lobby's.
    void onStage(int index);
    // A tap on the tile of a locked machine (index 0-5): a notice names the level that opens
    // it ("Reach level 3 to unlock"), unless a pop-up is in the way.
    void onLockedStage(int index);

    // GameListener: grants add to the balance or the booster count and are saved at once.
    void onAddCoinBonus(int coins) override;
    void onAddBoosterBonus(int boosters) override;
    void onShowAdsFinished() override {}

    // The daily-gift pop-up for day `day` of the ladder (z-order 100, grows from 0.7).
    void dispDailyBonusLayer(int day);
    // The settings pop-up (z-order 7) over the mask; the lobby's buttons and pages go quiet.
    void dispSettingLayer();
    void removeSettingLayer();
    // Enables or disables the collect and settings buttons and the lobby's own touch.
    void setBtnEnable(bool enabled);

    // ---- read by the state report and tests ----
    CustomScrollLayer* getScroller() const { return m_scroller; }
    const std::array<StageLayer*, kStageCount>& getTiles() const { return m_tiles; }
    double getShownBalance() const { return m_rShownBalance; }
    engine::MenuItemImage* getCollectButton() const { return m_collectButton; }
    engine::Label* getTimerLabel() const { return m_timerLabel; }
    engine::Label* getBalanceLabel() const { return m_balanceLabel; }
    engine::Label* getBoosterLabel() const { return m_boosterLabel; }
    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::Sprite* getLevelFill() const { return m_levelFill; }
    engine::Sprite* getMask() const { return m_mask; }
    DailyBonusLayer* getDailyBonusLayer() const;
    SettingLayer* getSettingLayer() const { return m_settingLayer.get(); }
    // "available", "counting" (the countdown shows) or "disabled".
    std::string collectState() const;
    // The countdown text of t seconds, "%02d:%02d:%02d" of hours, minutes and seconds.
    static std::string bonusText(int seconds);

    // The state report's keys: "page" (0-5, page i shows machine i + 1), "unlocked" (machine
    // numbers), "balanceShown" (the eased balance), "collectState" ("available", "counting" or
    // "disabled") and "countdown" (the timer's text). Buttons: "collect", "freeCoins",
    // "freeBoosters", "settings" and the tiles "tile1" ... "tile6"; labels "balance",
    // "boosters", "level", "experience", "countdown".
    void reportState(StateReport& report) const override;

  protected:
    StageSelectLayer() = default;
    bool init() override;
    void onExit() override;
    void update(float dt) override;

  private:
    // Sets the stage flag of every machine the level has reached.
    void searchThemeUnlock();
    void initLoad();
    void loadBackgrounds();
    void loadTopBar();
    void loadButtons();
    void loadScrollLayer();

    void dispBalanceLabel();
    void dispBoosterLabel();
    void dispScoreLabel();
    void dispLevelSprite();

    void startBonusTimer();
    void applyBonusVisibility();
    void onBonusTimer(float dt);
    void dispBonusLabel();
    void onCollection(engine::Ref* sender);
    void onTracker(float dt);
    void onFreeCoins(engine::Ref* sender);
    void onFreeBooster(engine::Ref* sender);
    void onSetting(engine::Ref* sender);
    // Touch on or off for the scroller and every tile page.
    void setPagesTouch(bool enabled);

    double m_rShownBalance = 0.0;
    std::array<StageLayer*, kStageCount> m_tiles{};  // retained
    CustomScrollLayer* m_scroller = nullptr;         // child of the lobby
    bool m_fSetting = false;

    engine::Menu* m_menu = nullptr;  // children of the lobby from here on
    engine::MenuItemImage* m_collectButton = nullptr;
    engine::MenuItemImage* m_settingButton = nullptr;
    engine::Label* m_timerLabel = nullptr;
    engine::Sprite* m_timerBackground = nullptr;
    engine::Label* m_balanceLabel = nullptr;
    engine::Label* m_boosterLabel = nullptr;
    engine::Label* m_levelLabel = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::Sprite* m_levelFrame = nullptr;
    engine::Sprite* m_levelFill = nullptr;
    engine::Sprite* m_mask = nullptr;
    engine::RefPtr<SettingLayer> m_settingLayer;
    engine::RefPtr<DailyBonusLayer> m_dailyBonusLayer;
};
