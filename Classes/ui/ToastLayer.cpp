/*
 * Puts a one-line notice on the current or coming scene and lets it remove itself. show() picks
 * the scene, drops the notice already there and adds a new one under a fixed name, by which
 * current() finds it again. initWithText builds the plate and text and starts the timed fade, so
 * nothing else has to drive or close the notice.
 */
#include "ui/ToastLayer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/MainThread.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "ui/RoundedPlate.h"

namespace {

constexpr float kFontSize = 16.0f;
constexpr float kPadX = 18.0f;
constexpr float kPadY = 8.0f;
constexpr float kCornerRadius = 10.0f;
constexpr float kRim = 1.5f;
constexpr float kCentreY = 205.0f;  // above the reels' middle row, below the top bar

engine::Scene* hostScene() {
    engine::Director* director = engine::Director::getInstance();
    // A scene waiting to take over is preferred, because a notice on the outgoing one would vanish
    // with it.
    engine::Scene* next = director->getNextScene();
    return next != nullptr ? next : director->getRunningScene();
}

}  // namespace

ToastLayer* ToastLayer::show(const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    if (director->hasSceneChangePending() && director->getNextScene() == nullptr) {
        // The next screen is built at the next frame: the notice goes up on it then.
        engine::MainThread::post([text] { ToastLayer::show(text); });
        return nullptr;
    }
    engine::Scene* scene = hostScene();
    if (scene == nullptr) {
        return nullptr;
    }
    if (engine::Node* old = scene->getChildByName(kNodeName)) {
        // Removing the old notice first keeps one child under this name, so the lookup in
        // current() is unambiguous.
        old->removeFromParent();
    }
    auto* toast = new (std::nothrow) ToastLayer();
    if (toast == nullptr || !toast->initWithText(text)) {
        // Until autorelease nothing else owns the toast, so a failed init has to delete it here;
        // deleting a null pointer does nothing.
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    scene->addChild(toast, kZOrder, kNodeName);
    return toast;
}

ToastLayer* ToastLayer::current() {
    engine::Scene* scene = hostScene();
    return scene == nullptr ? nullptr : dynamic_cast<ToastLayer*>(scene->getChildByName(kNodeName));
}

bool ToastLayer::initWithText(const std::string& text) {
    if (!Node::init()) {
        return false;
    }
    m_text = text;
    engine::Label* label =
        engine::Label::createWithSystemFont(text, "Arial Rounded MT Bold", kFontSize);
    const engine::Size textSize = label->getContentSize();
    // Padding counts on both sides: a text of 120 x 20 gets a plate of 156 x 36.
    const engine::Size plateSize(textSize.width + 2 * kPadX, textSize.height + 2 * kPadY);
    setContentSize(plateSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setPosition(engine::Vec2(win.width / 2, kCentreY));

    // A gold rim, then the dark plate inside it.
    engine::DrawNode* rim = engine::DrawNode::create();
    drawRoundedPlate(rim, plateSize, kCornerRadius, engine::Color4F(0.98f, 0.80f, 0.30f, 0.95f));
    addChild(rim, 0);
    engine::DrawNode* plate = engine::DrawNode::create();
    const engine::Size inner(plateSize.width - 2 * kRim, plateSize.height - 2 * kRim);
    drawRoundedPlate(plate, inner, kCornerRadius - kRim,
                     engine::Color4F(0.07f, 0.04f, 0.14f, 1.0f));
    plate->setPosition(engine::Vec2(kRim, kRim));
    addChild(plate, 0);
    label->setTextColor(engine::Color4B(255, 226, 120, 255));
    label->setPosition(engine::Vec2(plateSize.width / 2, plateSize.height / 2));
    addChild(label, 1);

    // The toast draws nothing itself; cascading passes its opacity on to the rim, plate and label,
    // so they fade together. It starts at 0 for the fade-in to rise from.
    setCascadeOpacityEnabled(true);
    setOpacity(0);
    // The steps run one after another, 0.15 + 2 + 0.35 = 2.5 seconds in all. RemoveSelf must stay
    // last, as it takes the toast off the scene.
    runAction(
        engine::Sequence::create(engine::FadeIn::create(kFadeIn), engine::DelayTime::create(kHold),
                                 engine::FadeOut::create(kFadeOut), engine::RemoveSelf::create()));
    return true;
}
