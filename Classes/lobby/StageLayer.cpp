/*
 * Builds one lobby tile, a button in a menu with a lamp above it, and passes its taps to the
 * lobby. setData does the building and starts the per-frame update, so it has to run once per tile
 * after create. Whether the stage is locked is read there and then decides the pictures, the lamp
 * and whether a tap goes to onLockedStage or onStage.
 */
#include "lobby/StageLayer.h"

#include <cstdio>
#include <string>

#include "data/AppSettings.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "lobby/StageSelectLayer.h"
#include "lobby/StageUnlock.h"
#include "sound/SoundManager.h"
#include "ui/Tools.h"

namespace {

std::string tileImage(int stageNumber, int state) {
    char name[32];
    std::snprintf(name, sizeof name, "Level0%i_0%i", stageNumber, state);
    return Tools::imageNameForName(name);
}

std::string lampImage(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "Level_lamp0%i", frame);
    return Tools::imageNameForName(name);
}

}  // namespace

bool StageLayer::init() {
    if (!BaseLayer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setSwallowsTouches(false);
    return true;
}

void StageLayer::setData(int stageNumber) {
    m_nStageNumber = stageNumber;
    // Stage numbers start at 1 and unlock indices at 0: tile 3 asks about index 2.
    if (isStageUnlocked(stageNumber - 1)) {
        m_fLocked = false;
    }
    const std::string grey = tileImage(stageNumber, 0);
    engine::Director::getInstance()->getTextureCache()->addImage(grey);
    m_button = m_fLocked ? engine::MenuItemImage::create(grey, grey)
                         : engine::MenuItemImage::create(tileImage(stageNumber, 1),
                                                         tileImage(stageNumber, 2));
    m_button->setCallback([this](engine::Ref* sender) { onSelectLevel(sender); });
    m_button->setName("tile" + std::to_string(stageNumber));
    const engine::Size size = getContentSize();
    const engine::Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    m_menu = engine::Menu::create(m_button, nullptr);
    m_menu->setPosition(centre);
    // The scroller under the tiles has to see the drag that starts on a tile.
    m_menu->setSwallowsTouches(false);
    addChild(m_menu);

    m_lamp = engine::Sprite::create(lampImage(m_nLampFrame));
    m_lamp->setPosition(centre);
    m_lamp->setVisible(!m_fLocked);
    addChild(m_lamp, 1);

    SoundManager::sharedSoundManager()->playLobbyMusic();
    scheduleUpdate();
}

void StageLayer::update(float /*dt*/) {
    ++m_nFrameCounter;
    // The counter runs 1, 2, 3 and is put back to 0 below, so the picture changes on each third
    // call, whatever the frame time.
    if (m_nFrameCounter == 3) {
        m_nLampFrame = (m_nLampFrame + 1) % 2;
        m_lamp->setTexture(lampImage(m_nLampFrame));
    }
    m_nFrameCounter %= 3;
    m_lamp->setVisible(!m_fLocked);
}

void StageLayer::onSelectLevel(engine::Ref* /*sender*/) {
    // The owner is null until setSelectLayer is called, and a lobby that takes no touches must not
    // open a machine.
    if (m_owner == nullptr || !m_owner->isTouchEnabled()) {
        return;
    }
    if (m_fLocked) {
        // A locked tile still answers a tap: the lobby shows the level it needs.
        m_owner->onLockedStage(m_nStageNumber - 1);
        return;
    }
    SoundManager::sharedSoundManager()->playEffect("button_press.mp3");
    m_owner->onStage(m_nStageNumber - 1);
}
