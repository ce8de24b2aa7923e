/*
 * Provides a window-sized node with optional touch and key input, and a variant that fills itself
 * with one colour. Switching an input on creates a listener whose lambdas forward to the virtual
 * handlers, keeps a reference to it and registers it with the event dispatcher; switching it off
 * undoes this in reverse. The lambdas hold a plain pointer to the layer, which is why the
 * destructor unregisters whatever is left. The colour variant runs the same set-up, then replaces
 * the size and keeps its fill in the node's colour and opacity.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Renderer.h"

namespace engine {

namespace {
// A full-screen layer is placed by its bottom-left corner but scales and rotates about its
// centre, so a pop-up that grows from 0.7 to 1.0 grows in place.
void placeByCorner(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
}
}  // namespace

Layer::~Layer() {
    // Our listeners hold handlers bound to this object: they must not outlive it.
    if (Director::hasInstance()) {
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (m_touchListener) {
            dispatcher->removeEventListener(m_touchListener);
        }
        if (m_keyboardListener) {
            dispatcher->removeEventListener(m_keyboardListener);
        }
    }
    // Outside the director check, because the reference taken with retain() is ours to give back
    // whether or not a dispatcher still exists.
    if (m_touchListener) {
        m_touchListener->release();
    }
    if (m_keyboardListener) {
        m_keyboardListener->release();
    }
}

bool Layer::init() {
    placeByCorner(this);
    // The size is read once, here; Layer itself does not follow later changes.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Compares with the real registration and not just the pointer: if the listener is no longer
    // registered, switching touch on again replaces it with a new one.
    if (enabled == (m_touchListener != nullptr && m_touchListener->isRegistered())) {
        return;
    }
    if (m_touchListener) {
        // Unregister first, while our reference still keeps the listener alive, then release it
        // and clear the pointer so the destructor does not release it twice.
        dispatcher->removeEventListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
    }
    if (!enabled) {
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    // Keeps the listener valid for as long as m_touchListener points to it; the matching release()
    // is in the switch-off branch above or in the destructor.
    m_touchListener->retain();
    // The setting may have been changed while touch was off, so it is passed on to the new
    // listener.
    m_touchListener->setSwallowTouches(m_swallowsTouches);
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    // Registered last, when the handlers and the swallow setting are already in place.
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallow) {
    // Stored even without a listener, so the choice survives switching touch off and on.
    m_swallowsTouches = swallow;
    if (m_touchListener) {
        m_touchListener->setSwallowTouches(swallow);
    }
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Follows the same steps as setTouchEnabled(), including the check of the real registration,
    // but has no swallow setting to pass on.
    if (enabled == (m_keyboardListener != nullptr && m_keyboardListener->isRegistered())) {
        return;
    }
    if (m_keyboardListener) {
        dispatcher->removeEventListener(m_keyboardListener);
        m_keyboardListener->release();
        m_keyboardListener = nullptr;
    }
    if (!enabled) {
        return;
    }
    m_keyboardListener = EventListenerKeyboard::create();
    m_keyboardListener->retain();
    m_keyboardListener->onKeyPressed = [this](KeyCode k, Event* e) { onKeyPressed(k, e); };
    m_keyboardListener->onKeyReleased = [this](KeyCode k, Event* e) { onKeyReleased(k, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

// ---- LayerColor

LayerColor* LayerColor::create(const Color4B& color) {
    Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer == nullptr) {
        return nullptr;
    }
    // A layer that fails to initialise is not autoreleased yet, so it is deleted here and the
    // caller gets nullptr.
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    Size size = Director::getInstance()->getWinSize();
    // Without a given colour the layer is black with alpha 0, so it shows nothing until both an
    // opacity and, if wanted, a colour are set.
    return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The base version is named explicitly: a plain init() would call LayerColor::init(), which
    // calls this method again without end.
    if (!Layer::init()) {
        return false;
    }
    // Must follow Layer::init(), which sets the window size and would overwrite the requested one.
    setContentSize(Size(width, height));
    // The colour is split: red, green and blue become the node's colour and alpha its opacity.
    // draw() reads both back in their displayed form, so setColor() and setOpacity() also change
    // the fill later.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
    const Size size = getContentSize();
    // Corner order is bottom left, bottom right, top left, top right, as for the quads Label
    // draws.
    const Vec2 corners[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                             transform.apply(Vec2(0, size.height)),
                             transform.apply(Vec2(size.width, size.height))};
    const Color3B& c = getDisplayedColor();
    renderer.drawSolidQuad(corners, Color4B(c.r, c.g, c.b, getDisplayedOpacity()));
}

}  // namespace engine
