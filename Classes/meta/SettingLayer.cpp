/*
 * Shows the settings screen and applies each switch the moment it is pressed; there is no separate
 * save step. The switches start from the current settings, and each callback flips the setting
 * while the toggle flips its own picture, so the two stay in step. Music and sound live in globals
 * that are also written to AppSettings, while quick stop and turbo are read from and written to
 * AppSettings directly. The history screen is opened above this one, with this menu disabled until
 * it closes. The rating, free coins and more games buttons pass the request to GameUtils.
 */
#include "meta/SettingLayer.h"

#include <string>

#include "data/AppSettings.h"
#include "data/GameGlobals.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "host/GameUtils.h"
#include "meta/HistoryLayer.h"
#include "sound/SoundManager.h"
#include "ui/StateReport.h"
#include "ui/TextButton.h"
#include "ui/Tools.h"

namespace {

engine::MenuItemImage* imageItem(const std::string& normal, const std::string& pressed,
                                 const engine::MenuCallback& callback = nullptr) {
    return engine::MenuItemImage::create(Tools::imageNameForName(normal),
                                         Tools::imageNameForName(pressed), callback);
}

// A switch: item 0 (shown while on) is "check02" / "check01", item 1 the other way round.
engine::MenuItemToggle* checkToggle(bool on, const engine::MenuCallback& callback) {
    // The two items swap their pictures so that the pressed look of one state is the normal look
    // of the other.
    engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
        callback, imageItem("check02", "check01"), imageItem("check01", "check02"), nullptr);
    toggle->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Index 0 means on; reportState relies on the same convention, so the order of the items above
    // must not change.
    toggle->setSelectedIndex(on ? 0 : 1);
    return toggle;
}

// The name of a switch the background does not print, right-aligned before it.
void switchName(engine::Node* parent, const char* text, float rightX, float y) {
    // Anchored at the right edge, so a name grows to the left and never into its switch: QUICK
    // STOP ends at 249, 15 points before the centre of the toggle at 264.
    engine::Label* label =
        engine::Label::createWithSystemFont(text, "Arial Rounded MT Bold", 11.0f);
    label->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
    label->setPosition(rightX, y);
    parent->addChild(label);
}

constexpr float kOptionsY = 207.0f;
constexpr int kHistoryZOrder = 1000;  // the row of the play options, above sound and music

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

    // The items are kept in members because later calls need them: reportState reads the toggles
    // and backKeyButton returns the close button.
    m_closeButton =
        imageItem("BT_close01", "BT_close02", [this](engine::Ref* sender) { onClose(sender); });
    m_closeButton->setPosition(397.0f, 244.0f);
    // Starts from the global and not from the stored value, because onMusic flips that same
    // global.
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

    // These names identify the buttons from outside, apart from their pictures.
    m_closeButton->setName("close");
    m_musicToggle->setName("music");
    m_soundToggle->setName("sound");
    m_rateButton->setName("rate");
    m_moreGamesButton->setName("moreGames");
    m_freeCoinsButton->setName("freeCoins");
    m_quickStopToggle =
        checkToggle(AppSettings::quickStop(), [this](engine::Ref* sender) { onQuickStop(sender); });
    m_quickStopToggle->setPosition(264.0f, kOptionsY);
    m_quickStopToggle->setScale(0.8f);
    m_quickStopToggle->setName("quickStop");
    switchName(this, "QUICK STOP", 249.0f, kOptionsY);
    m_turboToggle =
        checkToggle(AppSettings::turbo(), [this](engine::Ref* sender) { onTurbo(sender); });
    m_turboToggle->setPosition(379.0f, kOptionsY);
    m_turboToggle->setScale(0.8f);
    m_turboToggle->setName("turbo");
    switchName(this, "TURBO", 364.0f, kOptionsY);
    engine::MenuItemLabel* history =
        makeTextButton("history", "HISTORY", engine::Size(56.0f, 22.0f), 10.0f,
                       engine::Color4F(0.45f, 0.20f, 0.70f, 1.0f),
                       [this](engine::Ref* sender) { onHistory(sender); });
    history->setPosition(370.0f, 90.0f);
    // The trailing nullptr ends the variable argument list and must stay last when an item is
    // added.
    m_menu = engine::Menu::create(m_closeButton, m_musicToggle, m_soundToggle, m_rateButton,
                                  m_moreGamesButton, m_freeCoinsButton, m_quickStopToggle,
                                  m_turboToggle, history, nullptr);
    m_menu->setPosition(0.0f, 0.0f);
    addChild(m_menu);
}

// Flips the stored value without looking at the toggle. The switch therefore shows the truth only
// as long as nothing else changes the setting while this screen is open; the same holds for turbo.
void SettingLayer::onQuickStop(engine::Ref* /*sender*/) {
    AppSettings::setQuickStop(!AppSettings::quickStop());
}

void SettingLayer::onTurbo(engine::Ref* /*sender*/) {
    AppSettings::setTurbo(!AppSettings::turbo());
}

void SettingLayer::onHistory(engine::Ref* /*sender*/) {
    // m_history is set exactly while a history screen is open, so a second press cannot stack
    // another one on top.
    if (m_history != nullptr) {
        return;
    }
    HistoryLayer* history = HistoryLayer::create();
    if (history == nullptr) {
        return;
    }
    // The history lies on the settings' host: the handler keeps the settings alive with it.
    const engine::RefPtr<SettingLayer> self(this);
    history->setCloseHandler([self] { self->removeHistoryLayer(); });
    // A plain pointer that holds no reference. As the handler above holds a reference to the
    // settings, an owning pointer here would make the two keep each other alive.
    m_history = history;
    // Stops the buttons of this screen from reacting underneath the history. removeHistoryLayer
    // must turn the menu on again, or the settings stay dead.
    m_menu->setEnabled(false);
    // On the settings' host, above its bars, so the whole list is seen.
    history->showOn(getParent() != nullptr ? getParent() : this, kHistoryZOrder);
}

void SettingLayer::removeHistoryLayer() {
    // A repeated close finds null here and does nothing.
    if (m_history == nullptr) {
        return;
    }
    m_history->removeFromParent();
    // Cleared with the removal: a leftover pointer would dangle and would also make onHistory
    // refuse to open the screen again.
    m_history = nullptr;
    m_menu->setEnabled(true);
}

void SettingLayer::onSound(engine::Ref* /*sender*/) {
    // The global is flipped first and then stored, so the running game and the saved setting get
    // the same value.
    g_fSound = !g_fSound;
    AppSettings::setSoundState(g_fSound);
}

void SettingLayer::onMusic(engine::Ref* /*sender*/) {
    g_fMusic = !g_fMusic;
    AppSettings::setMusicState(g_fMusic);
    // The switch acts on the lobby music at once, so the player hears the change without leaving
    // the screen.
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
    // Without a handler the screen stays open, since it does not remove itself; the warning leaves
    // a trace of the ignored press.
    if (!m_onClose) {
        engine::logWarning("SettingLayer: closed without a host to hand back to");
        return;
    }
    // A copy: the handler may release this pop-up, and with it the handler it holds.
    const std::function<void()> close = m_onClose;
    close();
}

void SettingLayer::reportState(StateReport& report) const {
    // Reports what the switches show, not the stored settings, so a switch out of step with its
    // setting can be noticed.
    report.addBool("music", m_musicToggle->getSelectedIndex() == 0);
    report.addBool("sound", m_soundToggle->getSelectedIndex() == 0);
    report.addBool("quickStop", m_quickStopToggle->getSelectedIndex() == 0);
    report.addBool("turbo", m_turboToggle->getSelectedIndex() == 0);
}

bool SettingLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    // Takes touches only while visible; a hidden settings screen lets them through to what lies
    // below.
    return isVisible();
}

engine::MenuItem* SettingLayer::backKeyButton() {
    // Using the close button here means that the back key ends in onClose, with the same handler
    // check and the same way out.
    return m_closeButton;
}
