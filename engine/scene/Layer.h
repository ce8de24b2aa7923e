#pragma once
// Layer: a full-screen node (content size = the design size) that can take touches and keys
// through virtual handlers.
//
// setTouchEnabled(true) registers one one-by-one touch listener bound to onTouchBegan/Moved/
// Ended/Cancelled with this layer's scene-graph priority; the default onTouchBegan claims
// nothing, so a layer that does not override it lets touches through to what lies below.
// Touches the layer claims are swallowed unless setSwallowsTouches(false).
// setKeyboardEnabled(true) registers a keyboard listener bound to onKeyPressed/onKeyReleased.
// Both may be switched at any time; the listeners go away with the layer (cleanup).
//
// LayerColor is a layer filled with one colour.

#include "engine/base/Geometry.h"
#include "engine/event/KeyCode.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

class Layer : public Node {
  public:
    ENGINE_CREATE_FUNC(Layer)
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    // Whether claimed touches are kept from the listeners below (true by default). Applies to
    // the current listener at once.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardListener != nullptr; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

  protected:
    Layer() = default;
    bool init() override;

  private:
    EventListenerTouchOneByOne* m_touchListener = nullptr;  // registered while touch is on
    EventListenerKeyboard* m_keyboardListener = nullptr;    // registered while keys are on
    bool m_swallowsTouches = true;
};

class LayerColor : public Layer {
  public:
    ENGINE_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

  protected:
    LayerColor() = default;
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace engine
