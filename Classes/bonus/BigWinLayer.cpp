/*
 * Animates a count from 0 up to a given win and lets the player dismiss it once the count has
 * landed. create(amount) leads through init(amount) to initLoad, which builds the children and
 * starts three repeating callbacks: update for the count and the rays, makeCoin to add coins, and
 * coinMoveAction to turn and drop them. update compares m_shownWin with m_targetWin and, when they
 * meet, sets m_closable, the flag that onTouchBegan waits for. m_coins is shared by the two coin
 * callbacks and holds just the coins still in flight.
 */
#include "bonus/BigWinLayer.h"

#include <cstdio>
#include <string>

#include "data/GameGlobals.h"
#include "engine/action/Actions.h"
#include "engine/base/NumberText.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "sound/SoundManager.h"
#include "ui/StateReport.h"
#include "ui/Tools.h"

namespace {
constexpr int kCoinFrames = 8;
constexpr float kCoinFrameSeconds = 0.05f;
constexpr float kCoinJumpSeconds = 2.0f;
constexpr float kCoinJumpHeight = 600.0f;
constexpr float kCoinLandingY = -300.0f;
constexpr float kCoinScale = 0.5f;
constexpr int kCoinZ = 1;
constexpr float kTitlePulseSeconds = 0.7f;
constexpr const char* kMakeCoinKey = "makeCoin";
constexpr const char* kCoinMoveKey = "coinMoveAction";
}  // namespace

BigWinLayer* BigWinLayer::create(float amount) {
    BigWinLayer* layer = create();
    if (layer == nullptr || !layer->init(amount)) {
        return nullptr;  // an autoreleased layer goes with the pool
    }
    return layer;
}

// Base start-up only. The children are built by init(amount), so a layer that has not been through
// it has null m_rays and m_winLabel, which update and setWinLabel dereference.
bool BigWinLayer::init() {
    return BaseLayer::init();
}

bool BigWinLayer::init(float amount) {
    m_counting = false;
    m_closable = false;
    m_targetWin = amount;
    initLoad();
    return true;
}

void BigWinLayer::initLoad() {
    setTouchEnabled(true);
    m_shownWin = 0.0f;
    m_winSize = engine::Director::getInstance()->getWinSize();
    m_coins.clear();
    const float w = m_winSize.width;
    const float h = m_winSize.height;

    engine::Animation* animation = engine::Animation::create();
    for (int i = 1; i <= kCoinFrames; ++i) {
        animation->addSpriteFrameWithFile(
            Tools::imageNameForName("bigwin_coin" + std::to_string(i)));
    }
    animation->setDelayPerUnit(kCoinFrameSeconds);
    // One loop is 8 frames of 0.05 s, 0.4 s in all. It is not endless here because makeCoin wraps
    // a clone of it in RepeatForever for each coin; the layer keeps this one as the pattern to
    // clone.
    animation->setLoops(1);
    setCoinAnimation(engine::Animate::create(animation));

    // The two timers have separate keys so that stopCoinAction can end makeCoin alone. This one
    // must go on running after that, or the coins still in the air would never be turned or let
    // go.
    schedule([this](float dt) { coinMoveAction(dt); }, kCoinMoveKey, kCoinSpinInterval);
    schedule([this](float dt) { makeCoin(dt); }, kMakeCoinKey, kCoinInterval);

    m_background = engine::Sprite::create(Tools::imageNameForName("bigwin_background"));
    m_background->setPosition(w / 2.0f, h * 0.5f);
    m_rays = engine::Sprite::create(Tools::imageNameForName("bigwin_Bg"));
    m_rays->setPosition(w / 2.0f, h / 2.0f);
    if (engine::Texture2D* texture = m_rays->getTexture()) {
        texture->setAntiAliasTexParameters();
    }
    m_title = engine::Sprite::create(Tools::imageNameForName("bigwin_bigwin"));
    m_title->setPosition(w / 2.0f, h * 0.6f);
    // The title shrinks to 0.8 and grows to 1.2, 0.7 s each way, so a full pulse takes 1.4 s.
    m_title->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kTitlePulseSeconds, 0.8f),
                                 engine::ScaleTo::create(kTitlePulseSeconds, 1.2f), nullptr)));
    addChild(m_background);
    addTouchZone("close", m_background);
    addChild(m_rays);
    addChild(m_title);

    m_winLabel =
        engine::Label::createWithSystemFont("11", "Arial Rounded MT Bold", 25.0f * g_rScale,
                                            engine::Size::ZERO, engine::TextHAlignment::CENTER);
    m_winLabel->setTextColor(engine::Color4B::WHITE);
    m_winLabel->setName("win");
    m_winLabel->setPosition(w / 2.0f, h * 0.345f);
    addChild(m_winLabel);

    scheduleUpdate();
}

float BigWinLayer::nextShownWin(float shown, float target) {
    const float step = (target - shown) / 20.0f;
    const float next = shown + step;
    // A step below 0.5 means less than 10 is left: from 91 toward 100 the step is 0.45, so 100 is
    // returned. From 0 toward 100 the values run 5, 9.75 and so on. The next == shown test covers
    // float rounding: near 20000000 floats are 2 apart, so with 12 left the step of 0.6 rounds
    // away and the count would stand still. The negative half treats a downward count alike.
    const bool belowHalfCoin = (step > 0.0f && step < 0.5f) || (step < 0.0f && step > -0.5f);
    return belowHalfCoin || next == shown ? target : next;
}

void BigWinLayer::update(float dt) {
    // The rays turn before the landed check, so they keep turning after the count is over.
    m_raysAngle = static_cast<float>(m_raysAngle + static_cast<double>(dt) * 30.0);
    m_rays->setRotation(m_raysAngle);
    // The exact float comparison works because nextShownWin returns the target itself on its last
    // step. The landing is noticed one frame after the final amount is shown, and the m_closable
    // test makes the finishing steps run once.
    if (m_shownWin == m_targetWin) {
        if (!m_closable) {
            m_counting = false;
            m_closable = true;
            stopCoinAction();
            SoundManager::sharedSoundManager()->stopBigWinSound();
        }
        return;
    }
    m_shownWin = nextShownWin(m_shownWin, m_targetWin);
    setWinLabel(m_shownWin);
    m_counting = true;
}

void BigWinLayer::makeCoin(float /*dt*/) {
    const float w = m_winSize.width;
    const float h = m_winSize.height;
    const float startX[3] = {w / 2.0f, w / 4.0f, w * 3.0f / 4.0f};
    for (float x : startX) {
        // r runs from 0 to 10 and the landing x is w * r / 9. With w = 480, r = 0 lands at 0, r =
        // 9 at 480 and r = 10 at about 533, just past the right edge. Each coin draws its own r.
        const auto r = static_cast<float>(engine::random().arc4random() % 11);
        engine::Sprite* coin = engine::Sprite::create(Tools::imageNameForName("bigwin_coin1"));
        coin->setPosition(x, h / 2.0f);
        addChild(coin, kCoinZ);
        coin->setScale(kCoinScale);
        if (m_coinAnimation != nullptr) {
            coin->runAction(engine::RepeatForever::create(m_coinAnimation->clone()));
        }
        // The jump ends at y = -300, below the -200 limit in coinMoveAction, so a finished jump
        // always leaves the coin where it will be let go. Keep the landing height under that limit
        // if either changes.
        coin->runAction(engine::JumpTo::create(
            kCoinJumpSeconds, engine::Vec2(w * r / 9.0f, kCoinLandingY), kCoinJumpHeight, 1));
        m_coins.emplace_back(coin);
    }
}

void BigWinLayer::coinMoveAction(float /*dt*/) {
    // The index moves on only when nothing was erased, because erase shifts the next coin into
    // slot i.
    for (size_t i = 0; i < m_coins.size();) {
        engine::Sprite* coin = m_coins[i].get();
        coin->setRotation(coin->getRotation() + 2.0f);
        // Leaving m_coins does not end the coin's endless frame animation, so the actions are
        // stopped by hand before the reference is dropped.
        if (coin->getPositionY() < kCoinGoneBelowY) {
            coin->stopAllActions();  // the picture stays a child until the layer goes
            m_coins.erase(m_coins.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void BigWinLayer::stopCoinAction() {
    unschedule(kMakeCoinKey);
}

void BigWinLayer::setWinLabel(float value) {
    m_winLabel->setString(engine::formatFixed(static_cast<double>(value), 1));
}

bool BigWinLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) {
    if (m_closable) {
        const engine::RefPtr<BigWinLayer> keepAlive(this);  // the handler removes the layer
        requestClose();
    }
    return true;
}

void BigWinLayer::reportState(StateReport& report) const {
    report.addFloat("shownWin", m_shownWin);
    report.addFloat("targetWin", m_targetWin);
    report.addBool("closable", m_closable);
}
