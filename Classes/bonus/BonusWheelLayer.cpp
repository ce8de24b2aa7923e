/*
 * Runs one round of the wheel as a small state machine on m_spinStep. The button callbacks spin
 * and stop only move the step on and refresh the buttons; onTick reads the step each frame and
 * turns the wheel to match. A nonzero result from m_wheel is the signal that it rests: onTick then
 * shows the prize, ends itself and starts the delay after which onDelayTimer hands the prize over.
 * init builds everything through initLoad before any of these can run.
 */
#include "bonus/BonusWheelLayer.h"

#include <string>

#include "bonus/BonusWheel.h"
#include "data/GameGlobals.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "sound/SoundManager.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {
// The wheel and the score lie below the background, so they show only through openings in its
// picture. The pin and the buttons lie above it.
constexpr int kWheelZ = 0;
constexpr int kScoreZ = 1;
constexpr int kBackgroundZ = 3;
constexpr int kTopZ = 3;
constexpr int kPinZ = 4;
constexpr int kMenuZ = 5;
constexpr float kWheelX = 276.0f;
constexpr float kWheelY = 138.0f;
const engine::Color4B kPlateColour(24, 8, 40, 255);
constexpr const char* kTickKey = "onTick";
constexpr const char* kFinishKey = "onDelayTimer";
}  // namespace

bool BonusWheelLayer::init() {
    // This screen skips the screen base's start-up on purpose: it registers no key listener.
    if (!engine::Layer::init()) {  // NOLINT(bugprone-parent-virtual-call)
        return false;
    }
    setTouchEnabled(true);
    initLoad();
    return true;
}

bool BonusWheelLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    return true;  // what the buttons do not take stays here: the stage below is covered
}

void BonusWheelLayer::initLoad() {
    engine::Sprite* background = engine::Sprite::create("BonusWheelback-568h@2x.png");
    background->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    background->setPosition(0.0f, 0.0f);
    addChild(background, kBackgroundZ);

    m_wheel = BonusWheel::create(1);
    m_wheel->setPosition(kWheelX, kWheelY * g_rY);
    addChild(m_wheel, kWheelZ);

    engine::Sprite* top = engine::Sprite::create(Tools::imageNameForName("wheeltop"));
    top->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    top->setPosition(kWheelX, kWheelY);
    addChild(top, kTopZ);

    engine::Sprite* pin = engine::Sprite::create(Tools::imageNameForName("pin"));
    pin->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    pin->setPosition(269.0f, 230.0f * g_rY);
    addChild(pin, kPinZ);

    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kMenuZ);
    m_stopButton = addButton(menu, "stop", Tools::imageNameForName("BT_stop01"),
                             Tools::imageNameForName("BT_stop02"),
                             engine::Vec2(277.0f, 136.0f * g_rY), [this](engine::Ref*) { stop(); });
    m_spinButton = addButton(menu, "spin", Tools::imageNameForName("BT_spin01"),
                             Tools::imageNameForName("BT_spin02"), engine::Vec2(456.0f, 33.0f),
                             [this](engine::Ref*) { spin(); });

    // A dark plate behind the prize, seen through the background's label window: the stage
    // under this screen never shows behind the number.
    engine::LayerColor* plate = engine::LayerColor::create(kPlateColour, 60.0f, 21.0f);
    // The plate is 60 wide from x = 386, so its middle is at 416, the x of the score label. Move
    // the two together.
    plate->setPosition(386.0f, 5.0f);
    addChild(plate, kScoreZ);

    m_scoreLabel = engine::Label::createWithSystemFont("0", "arial", 18.0f);
    m_scoreLabel->setName("score");
    m_scoreLabel->setPosition(416.0f, 17.0f);
    addChild(m_scoreLabel, kScoreZ);

    // This comes last because startGame uses both buttons and the score label, which are null
    // until they are built above.
    startGame();
}

void BonusWheelLayer::startGame() {
    m_spinStep = 0;
    updateButtonsState();
    m_score = 0;
    updateScore();
}

void BonusWheelLayer::updateScore() {
    m_scoreLabel->setString(std::to_string(m_score));
}

void BonusWheelLayer::updateButtonsState() {
    // Both are disabled first and at most one is enabled again, so step 2 needs no branch of its
    // own. Spin being disabled while the wheel turns also keeps a second press from scheduling
    // onTick again.
    for (engine::MenuItemImage* button : {m_spinButton, m_stopButton}) {
        button->setVisible(true);
        button->setEnabled(false);
    }
    if (m_spinStep == 0) {
        m_spinButton->setEnabled(true);
    } else if (m_spinStep == 1) {
        m_stopButton->setEnabled(true);
    }
}

void BonusWheelLayer::spin() {
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playBonusWheelBkSound();
    sound->playEffect("button_press.mp3");
    m_spinStep = 1;
    updateButtonsState();
    schedule([this](float dt) { onTick(dt); }, kTickKey);
}

void BonusWheelLayer::stop() {
    // Stop does not touch the wheel. The next onTick sees step 2 and starts to decelerate.
    m_spinStep = 2;
    SoundManager::sharedSoundManager()->playEffect("bonuswheelstop.mp3");
    updateButtonsState();
}

void BonusWheelLayer::onTick(float dt) {
    if (m_spinStep == 1) {
        m_wheel->rotateWithDeceleration(false, dt);
    } else if (m_spinStep == 2 && m_wheel->getResult() == 0) {
        m_wheel->rotateWithDeceleration(true, dt);
    }
    // The result is read again after the turn, so the frame on which the wheel comes to rest goes
    // straight on to show the prize. This relies on a prize never being 0: a 0 would look like a
    // wheel still turning, and the screen would never finish.
    if (m_wheel->getResult() == 0) {
        return;
    }
    m_score = m_wheel->getResult();
    updateScore();
    m_spinButton->setVisible(true);
    m_stopButton->setVisible(true);
    // onTick has to end here. The result stays nonzero, so each further frame in the one-second
    // delay would reach this point and schedule the finish again.
    unschedule(kTickKey);
    scheduleOnce([this](float delta) { onDelayTimer(delta); }, kFinishDelaySeconds, kFinishKey);
}

void BonusWheelLayer::onDelayTimer(float /*dt*/) {
    unschedule(kFinishKey);
    SoundManager::sharedSoundManager()->stopBonusWheelBkSound();
    const engine::RefPtr<BonusWheelLayer> keepAlive(this);  // the handler takes the screen away
    // The prize is copied before the handler runs, so the lambda does not need the wheel while the
    // screen is being taken away.
    const int prize = m_wheel->getResult();
    answer([this, prize] {
        // Calling an empty std::function throws, so without an installed handler the prize is
        // dropped quietly.
        if (m_onPrize) {
            m_onPrize(prize);
        }
    });
}

// Reads m_wheel without a null test, so it needs initLoad to have run, which init sees to.
void BonusWheelLayer::reportState(StateReport& report) const {
    report.addInt("spinStep", m_spinStep);
    report.addInt("result", m_wheel->getResult());
    report.addFloat("angle", m_wheel->getAngle());
}
