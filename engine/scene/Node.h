#pragma once
// Node: the element of the scene graph. Holds its children (retained), its place in the parent
// (position, anchor, size, scale, rotation, skew, z-order), its look (visible, opacity, colour)
// and its running state, and forwards scheduling and actions to the Director's Scheduler and
// ActionManager with itself as the target.
//
// Children are kept sorted by local z-order; children of equal z keep the order in which they
// were added (or moved to that z). Visiting draws children of negative z first, then the node
// itself, then the rest.
//
// Running state: a node is running while it is part of the running scene. onEnter() marks it
// running and resumes its timers, actions and event listeners, then enters its children;
// onExit() exits the children first, then pauses the node's timers, actions and listeners and
// marks it not running. cleanup() stops everything scheduled or running on the node and its
// subtree for good (removeChild with cleanup = true and scene replacement call it). A node that
// is destroyed cleans up after itself as well.
//
// Tree edits while a tree is being visited (drawn) are refused: addChild/removeChild and friends
// log one line naming the fix and leave the tree unchanged. Change the tree from an update,
// a scheduled callback, an action or an event handler instead; all of those are safe.
//
// A subclass that overrides one overload of a setter (setPosition(const Vec2&), addChild ...)
// adds `using Node::setPosition;` so the other overloads stay visible.
//
// Transform of a node into its parent: translate by position, rotate (degrees, clockwise
// positive), scale, skew (degrees; skewX leans vertical lines, skewY tilts horizontal lines),
// all about the anchor point, which is given relative to the content size ((0,0) bottom-left,
// (1,1) top-right).

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/director/Scheduler.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    ENGINE_CREATE_FUNC(Node)

    ~Node() override;

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Removes child (ignored with a log line when it is not a child). cleanup stops its timers,
    // actions and listeners for good.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Sorted by z-order (equal z in insertion order).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    // Changes the z-order within the parent. A child that changes z is drawn above the
    // children already at the new z; setting the z it has changes nothing.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    // Sorts the children now (done on demand by getChildren and visit).
    void sortAllChildren() const;

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // A free pointer for the user (not retained).
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // ---- placement ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
    }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    // When set, the position names the node's bottom-left corner while scale, rotation and skew
    // still act about the anchor point (full-screen layers use this: placed at (0, 0), they
    // grow about their centre). Off by default.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorForPosition; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (use getScaleX/Y when they differ).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // ---- look ----
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_visible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    // Opacity as drawn: own opacity times the parent's displayed opacity when the parent
    // cascades. Updated at every visit.
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    // Whether this node's displayed opacity multiplies into its children's (off by default).
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    // Whether this node's displayed colour multiplies into its children's (off by default).
    void setCascadeColorEnabled(bool enabled) { m_cascadeColor = enabled; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    // ---- life ----
    bool isRunning() const { return m_running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void cleanup();
    // Called every frame after scheduleUpdate().
    virtual void update(float dt);

    // ---- drawing ----
    // Draws the subtree: negative-z children, the node (draw), then the other children.
    // parentTransform maps the parent's space to design space. Invisible nodes draw nothing.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws only this node; transform maps its space to design space. Nothing by default.
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // True while any tree is being visited (tree edits are refused then).
    static bool isVisitingTree();

    // ---- transforms and spaces ----
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Like convertToNodeSpace, measured from the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space (axis-aligned box around it).
    Rect getBoundingBox() const;

    // ---- scheduling (target: this node; paused while it is not running) ----
    // The node is retained while its callback or update runs, so it may remove itself.
    void schedule(std::function<void(float)> callback, const std::string& key,
                  float interval = 0.0f, unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    // Pauses/resumes this node's timers, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- actions (target: this node) ----
    // Runs action on this node; returns it. Paused while the node is not running.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

  protected:
    Node() = default;
    virtual bool init() { return true; }

    // Marks the cached transform stale (after any placement change).
    void setTransformDirty() { m_transformDirty = true; }

  private:
    void insertChild(Node* child, int z, int tag, const std::string* name);
    void detachChild(Node* child, bool cleanup);
    void forEachChildSafely(void (*step)(Node*));
    bool refuseTreeEditWhileVisiting(const char* operation) const;
    void updateDisplayedLook();

    std::vector<Node*> m_children;
    mutable bool m_childrenDirty = false;
    Node* m_parent = nullptr;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
    bool m_ignoreAnchorForPosition = false;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    Color3B m_color = Color3B::WHITE;
    Color3B m_displayedColor = Color3B::WHITE;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;

    bool m_running = false;
    bool m_beingRemoved = false;
};

}  // namespace engine
