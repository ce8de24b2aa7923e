#include "meta/SettingLayer.h"

#include <string>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "sound/SoundManager.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {

engine::MenuItemImage* imageItem(const std::string& normal, const std::string& pressed,
                                 const engine::MenuCallback& callback = nullptr) {
    return engine::MenuItemImage::create(Tools::imageNameForName(normal),
                                         Tools::imageNameForName(pressed), callback);
}

// A switch: item 0 (shown while on) is "check02" / "check01", item 1 the other way round.
engine::MenuItemToggle* checkToggle(bool on, const engine::MenuCallback& callback) {
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        callback, imageItem("check02", "check01"), imageItem("check01", "check02"), nullptr);
    toggle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

}  // namespace

bool SettingLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

void SettingLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create(Tools::imageNameForName("BG_setting"));
    background->setPosition(240.0f * g_rX, 160.0f * g_rY);
    addChild(background);

    m_closeButton =
        imageItem("BT_close01", "BT_close02", [this](engine::Ref* sender) { onClose(sender); });
    m_closeButton->setPosition(397.0f, 244.0f);
    m_musicToggle = checkToggle(g_fMusic, [this](engine::Ref* sender) { onMusic(sender); });
    m_musicToggle->setPosition(379.0f, 175.0f);
    m_soundToggle = checkToggle(g_fSound, [this](engine::Ref* sender) { onSound(sender); });
    m_soundToggle->setPosition(264.0f, 175.0f);
    m_rateButton = imageItem("BT_rategame01", "BT_rategame02",
                             [this](engine::Ref* sender) { onRateGame(sender); });
    m_rateButton->setPosition(284.0f, 90.0f);
    m_moreGamesButton = imageItem("BT_moregames01", "BT_moregames02",
                                  [this](engine::Ref* sender) { onMoreGames(sender); });
    m_moreGamesButton->setPosition(346.0f, 131.0f);
    m_freeCoinsButton = imageItem("BT_freecoins01", "BT_freecoins02",
                                  [this](engine::Ref* sender) { onFreeCoins(sender); });
    m_freeCoinsButton->setPosition(222.5f, 131.0f);

    m_closeButton->setName("close");
    m_musicToggle->setName("music");
    m_soundToggle->setName("sound");
    m_rateButton->setName("rate");
    m_moreGamesButton->setName("moreGames");
    m_freeCoinsButton->setName("freeCoins");
    engine::Menu* menu =
        engine::Menu::create(m_closeButton, m_musicToggle, m_soundToggle, m_rateButton,
                             m_moreGamesButton, m_freeCoinsButton, nullptr);
    menu->setPosition(0.0f, 0.0f);
    addChild(menu);
}

void SettingLayer::onSound(engine::Ref* /*sender*/) {
    g_fSound = !g_fSound;
    AppSettings::setSoundState(g_fSound);
}

void SettingLayer::onMusic(engine::Ref* /*sender*/) {
    g_fMusic = !g_fMusic;
    AppSettings::setMusicState(g_fMusic);
    if (g_fMusic) {
        SoundManager::sharedSoundManager()->playLobbyMusic();
    } else {
        SoundManager::sharedSoundManager()->stopLobbyMusic();
    }
}

void SettingLayer::onRateGame(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->rateApp();
}

void SettingLayer::onFreeCoins(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->getFreeCoinsByVideos();
}

void SettingLayer::onMoreGames(engine::Ref* /*sender*/) {
    GameUtils::getInstance()->showMoreGame();
}

void SettingLayer::onClose(engine::Ref* /*sender*/) {
    if (!m_onClose) {
        engine::logWarning("SettingLayer: closed without a host to hand back to");
        return;
    }
    // A copy: the handler may release this pop-up, and with it the handler it holds.
    const std::function<void()> close = m_onClose;
    close();
}

void SettingLayer::reportState(StateReport& report) const {
    report.addBool("music", m_musicToggle->getSelectedIndex() == 0);
    report.addBool("sound", m_soundToggle->getSelectedIndex() == 0);
}

bool SettingLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return isVisible();
}

engine::MenuItem* SettingLayer::backKeyButton() {
    return m_closeButton;
}
