// StageSelectLayer: the collect countdown and its button, the daily-gift tracker and the
// pop-ups the lobby hosts.

#include <cstdio>
#include <string>

#include "coregame/CustomScrollLayer.h"
#include "data/AppSettings.h"
#include "data/CoinLedger.h"
#include "data/GameConstants.h"
#include "data/GameGlobals.h"
#include "data/ProfileTime.h"
#include "engine/action/ColorActions.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "lobby/DailyBonusLayer.h"
#include "lobby/StageLayer.h"
#include "lobby/StageSelectLayer.h"
#include "meta/SettingLayer.h"
#include "sound/SoundManager.h"
#include "ui/Tools.h"

namespace {

constexpr float kPopupStartScale = 0.7f;
constexpr float kPopupGrowSeconds = 0.15f;

// A hosted pop-up starts at 0.7 and grows to full size.
void growIn(engine::Node* popup) {
    // The scale is set outright first, so the action has exactly 0.7 to 1.0 to cover in its 0.15
    // seconds.
    popup->setScale(kPopupStartScale);
    popup->runAction(engine::ScaleTo::create(kPopupGrowSeconds, 1.0f));
}

}  // namespace

// Each unit is what remains after the larger ones are taken out: 3725 gives 1 hour, 125 seconds
// over, so 2 minutes and 5 seconds, "01:02:05". Hours do not wrap at a day: 90000 gives
// "25:00:00".
std::string StageSelectLayer::bonusText(int seconds) {
    const int h = seconds / 3600;
    const int m = (seconds - 3600 * h) / 60;
    const int s = seconds - 3600 * h - 60 * m;
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    return text;
}

// Needs the collect button, the timer label and its background to exist already. The visibility
// and the text are set here as well as on the tick, because the first tick comes only after a full
// second.
void StageSelectLayer::startBonusTimer() {
    m_collectButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(1.0f, 1.3f), engine::ScaleTo::create(1.0f, 1.0f), nullptr)));
    // Runs beside the scale pulse as a separate endless action. Both cycles last two seconds, so
    // size and tint stay in step.
    m_collectButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::TintTo::create(1.0f, 255, 255, 255),
                                 engine::TintTo::create(1.0f, 200, 200, 200), nullptr)));
    applyBonusVisibility();
    dispBonusLabel();
    schedule([this](float dt) { onBonusTimer(dt); }, "onBonusTimer", kBonusTickSeconds);
}

// Button and countdown are never visible together. collectState() relies on this: a hidden button
// is how it knows that the countdown runs.
void StageSelectLayer::applyBonusVisibility() {
    const bool counting = g_nBonusTimeSec > 0;
    m_collectButton->setVisible(!counting);
    m_timerLabel->setVisible(counting);
    m_timerBackground->setVisible(counting);
}

void StageSelectLayer::onBonusTimer(float /*dt*/) {
    g_nBonusTimeSec -= 1;
    applyBonusVisibility();
    // At 0 the tick goes on to -1, which still counts as not counting above, and is put back to 0
    // here. The value thus rests at 0 while the button waits, and the label never gets a negative
    // time.
    if (g_nBonusTimeSec < 0) {
        g_nBonusTimeSec = 0;
    }
    dispBonusLabel();
}

void StageSelectLayer::dispBonusLabel() {
    m_timerLabel->setString(bonusText(g_nBonusTimeSec));
}

void StageSelectLayer::onCollection(engine::Ref* /*sender*/) {
    if (g_nBonusTimeSec > 0) {
        return;  // taken already this period (a second tap before the button went)
    }
    SoundManager::sharedSoundManager()->playEffect("buycoins.mp3");
    const GameConstants* constants = GameConstants::sharedGameConstants();
    // Set before the payment, so a further tap is turned away by the check at the top.
    g_nBonusTimeSec = constants->returnBonusInitSec();
    applyBonusVisibility();
    dispBonusLabel();
    // The new countdown goes into the payment's own save: a restart cannot pay it again.
    ProfileTime::saveBonusTimer(false);
    CoinLedger::apply(CoinChange::Collect, constants->returnBonusCollectionValue());
}

// Counting is tested first, so it is reported even while the settings pop-up has the button
// disabled. Otherwise the button, its menu and the lobby's own touch must all be on for
// "available"; setBtnEnable(false) alone is enough for "disabled".
std::string StageSelectLayer::collectState() const {
    if (!m_collectButton->isVisible()) {
        return "counting";
    }
    return m_collectButton->isEnabled() && m_menu->isEnabled() && isTouchEnabled() ? "available"
                                                                                   : "disabled";
}

void StageSelectLayer::onTracker(float /*dt*/) {
    // The second flag keeps repeated ticks from stacking another pop-up on one already marked as
    // displayed.
    if (g_fDailyBonusDue && !g_fDailyBonusDisp) {
        dispDailyBonusLayer(AppSettings::getDailyBonusInfo());
    }
}

void StageSelectLayer::dispDailyBonusLayer(int day) {
    DailyBonusLayer* popup = DailyBonusLayer::create();
    if (popup == nullptr) {
        return;
    }
    popup->setDailyBonusInfo(day);
    addChild(popup, kDailyBonusZ);
    growIn(popup);
    // The lobby keeps its own reference, so the pointer stays valid even after the pop-up has left
    // the scene.
    m_dailyBonusLayer = popup;
}

// The reference is not cleared when the pop-up closes, so having one proves nothing. Only a pop-up
// whose parent is still this lobby is handed out.
DailyBonusLayer* StageSelectLayer::getDailyBonusLayer() const {
    DailyBonusLayer* popup = m_dailyBonusLayer.get();
    return popup != nullptr && popup->getParent() == this ? popup : nullptr;
}

void StageSelectLayer::onSetting(engine::Ref* /*sender*/) {
    SoundManager::sharedSoundManager()->playEffect("button_press.mp3");
    dispSettingLayer();
}

void StageSelectLayer::dispSettingLayer() {
    if (m_fSetting) {
        return;
    }
    SettingLayer* popup = SettingLayer::create();
    // Leaving here comes before the mask, touch and flag are changed, so a failed creation leaves
    // the lobby usable.
    if (popup == nullptr) {
        return;
    }
    popup->setCloseHandler([this] { removeSettingLayer(); });
    m_mask->setVisible(true);
    addChild(popup, kSettingZ);
    growIn(popup);
    m_settingLayer = popup;
    setPagesTouch(false);
    setBtnEnable(false);
    m_fSetting = true;
}

// Undoes dispSettingLayer() and clears m_fSetting, without which the settings could not be opened
// again. With no pop-up held it still hides the mask and turns touch back on.
void StageSelectLayer::removeSettingLayer() {
    if (m_settingLayer) {
        m_settingLayer->removeFromParent();
        m_settingLayer.reset();
    }
    m_mask->setVisible(false);
    setPagesTouch(true);
    setBtnEnable(true);
    m_fSetting = false;
}

// Both buttons must exist, as neither is checked for null, unlike the scroller and tiles in
// setPagesTouch().
void StageSelectLayer::setBtnEnable(bool enabled) {
    m_collectButton->setEnabled(enabled);
    m_settingButton->setEnabled(enabled);
    setTouchEnabled(enabled);
}

void StageSelectLayer::setPagesTouch(bool enabled) {
    if (m_scroller == nullptr) {
        return;
    }
    m_scroller->setTouchEnabled(enabled);
    for (StageLayer* tile : m_tiles) {
        if (tile != nullptr) {
            tile->setTouchEnabled(enabled);
        }
    }
}
