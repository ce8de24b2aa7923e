// BaseStage: the screen dressing (mask, reel frame, background) and the spin button, a plain
// sprite with a hold-to-spin touch: a press held 1.6 s spins at that moment, a release inside
// the button spins at release.

#include "app/Tools.h"
#include "data/GameGlobals.h"
#include "engine/event/Touch.h"
#include "engine/scene/Sprite.h"
#include "paylines/PositionSetting.h"
#include "stage/BaseStage.h"

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kReelFrameZ = 3;
constexpr int kSpinButtonZ = 7;
constexpr int kMaskZ = 15;
constexpr const char* kHoldTickKey = "keepPushingFrank";
}  // namespace

void BaseStage::loadLayers() {
    m_mask = engine::Sprite::create("BG_mask-568h@2x.png");
    m_mask->setPosition(284.0f, 160.0f);
    m_mask->setScaleX(g_rX);
    m_mask->setScaleY(g_rY);
    m_mask->setVisible(false);
    addChild(m_mask, kMaskZ);

    engine::Sprite* frame = engine::Sprite::create(Tools::imageNameByStage("BG_scenes01_4"));
    frame->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    frame->setPosition(0.0f, 0.0f);
    addChild(frame, kReelFrameZ);

    engine::Sprite* background = engine::Sprite::create(Tools::imageNameByStage("BG_scenes02"));
    background->setPosition(240.0f * g_rX, 186.0f * g_rY);
    addChild(background, kBackgroundZ);
}

void BaseStage::loadSpinButton() {
    m_spinButton = engine::Sprite::create(Tools::imageNameByStage("BT_spinhold01"));
    m_spinButton->setPosition(PositionSetting::returnPosition("btSpin"));
    addChild(m_spinButton, kSpinButtonZ);
}

bool BaseStage::isInsideSpinButton(const engine::Vec2& point) const {
    if (m_spinButton == nullptr) {
        return false;
    }
    const int w = static_cast<int>(m_spinButton->getContentSize().width);
    const int h = static_cast<int>(m_spinButton->getContentSize().height);
    const engine::Vec2& at = m_spinButton->getPosition();
    const engine::Rect rect(at.x - static_cast<float>(w / 2), at.y - static_cast<float>(h / 2),
                            static_cast<float>(w), static_cast<float>(h));
    return rect.containsPoint(point);
}

bool BaseStage::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (isInsideSpinButton(touch->getLocation())) {
        m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold02"));
        schedule([this](float dt) { keepPushingFrank(dt); }, kHoldTickKey, kHoldTickSeconds);
    }
    return true;  // every touch is claimed, so one that ends on the button spins
}

void BaseStage::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isInsideSpinButton(touch->getLocation())) {
        return;  // the hold tick keeps running: the press still spins 1.6 s after it began
    }
    unschedule(kHoldTickKey);
    m_nHoldCounter = 0;
    m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold01"));
    onSpin(0.0f);
}

void BaseStage::keepPushingFrank(float /*dt*/) {
    ++m_nHoldCounter;
    if (m_nHoldCounter < kHoldTicksToSpin) {
        return;
    }
    onSpin(0.0f);
    unschedule(kHoldTickKey);
    m_nHoldCounter = 0;
}

void BaseStage::onSpin(float /*dt*/) {
    if (isContinueProcess()) {
        processSpin();
    }
}

void BaseStage::spinBtnEnable(bool enabled) {
    if (!enabled && m_spinButton != nullptr) {
        m_spinButton->setTexture(Tools::imageNameByStage("BT_spinhold01"));
    }
}
