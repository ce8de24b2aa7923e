/*
 * Implements the scene tree: ownership of children, enter and exit, drawing order, transforms and
 * scheduling. A parent retains its children, while a child points back without a reference.
 * Structural edits end in insertChild or detachChild, which run the life-cycle handlers, so the
 * child loops are written to survive a handler that edits the tree. Two values are lazy and
 * guarded by dirty flags: the sorted child list and the local matrix. While visit() is running,
 * g_visitDepth blocks adding and removing children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/EventDispatcher.h"

namespace engine {
namespace {

// Nesting depth of visit() across all nodes; above zero, tree edits are refused because visit() is
// walking the child lists by index.
int g_visitDepth = 0;
// Shared by all nodes and only ever increased, so no two stamps are equal and children with the
// same z have a definite order.
uint64_t g_globalOrderOfArrival = 0;

float degreesToRadians(float degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180.0);
}

}  // namespace

// Destruction does not run onExit or cleanup, so registrations that could still call this node are
// dropped here.
Node::~Node() {
    // Children are released, never left pointing at a dead parent.
    for (Node* child : m_children) {
        // A child that someone else retains outlives this node; with a cleared parent it can be
        // added elsewhere.
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    // Nothing may keep calling a dead node.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// ---- children ----

bool Node::isVisitingTree() {
    return g_visitDepth > 0;
}

// Returns true, after logging the operation, when the caller must give up its edit.
bool Node::refuseTreeEditWhileVisiting(const char* operation) const {
    if (g_visitDepth == 0) {
        return false;
    }
    logWarning(
        "Node::%s refused while the scene is being drawn; change the tree from update(), a "
        "scheduled callback, an action or an event handler instead",
        operation);
    return true;
}

void Node::addChild(Node* child) {
    // The null tests only guard the reads of the child's fields; insertChild is what reports a
    // null child.
    insertChild(child, child ? child->m_localZOrder : 0, child ? child->m_tag : kInvalidTag,
                nullptr);
}

void Node::addChild(Node* child, int localZOrder) {
    insertChild(child, localZOrder, child ? child->m_tag : kInvalidTag, nullptr);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag, nullptr);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder, child ? child->m_tag : kInvalidTag, &name);
}

// Common end of the addChild overloads. All checks come before the first change, so a refused call
// leaves both nodes as they were. A null name keeps the name the child already has.
void Node::insertChild(Node* child, int z, int tag, const std::string* name) {
    if (child == nullptr) {
        logWarning("Node::addChild: the child is null; nothing added");
        return;
    }
    if (child == this) {
        logWarning("Node::addChild: a node cannot be its own child; nothing added");
        return;
    }
    if (child->m_parent != nullptr) {
        logWarning("Node::addChild: the child already has a parent; remove it from there first");
        return;
    }
    // A cycle would make the walks up through m_parent, and the recursive visit, go on forever.
    for (const Node* p = this; p != nullptr; p = p->m_parent) {
        if (p == child) {
            logWarning("Node::addChild: the child is an ancestor of this node; nothing added");
            return;
        }
    }
    if (refuseTreeEditWhileVisiting("addChild")) {
        return;
    }
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = z;
    child->m_tag = tag;
    if (name != nullptr) {
        child->m_name = *name;
    }
    child->m_orderOfArrival = ++g_globalOrderOfArrival;
    m_children.push_back(child);
    m_childrenDirty = true;
    // A child added to a running node enters at once; under a node that is not running it waits
    // for that node's onEnter. All links are set by now, so handlers can use the parent.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Takes one child out in a fixed order: exit, optional cleanup, then unlink. The caller has
// checked that the node is a child and that no visit is under way.
void Node::detachChild(Node* child, bool cleanup) {
    if (child->m_beingRemoved) {
        return;  // asked again from its own exit or cleanup handlers
    }
    child->m_beingRemoved = true;
    // This extra reference keeps the child valid for the last lines, after the list's reference
    // may have been given up.
    child->retain();
    // onExit and cleanup run while the child is still in place (they may look at the parent).
    if (m_running && child->m_running) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // The handlers may have edited this node's children: find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A miss means a handler already took the child out, for example through
    // removeAllChildrenWithCleanup, which also released the list's reference; releasing again
    // would be one too many.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        child->release();
    }
    child->m_beingRemoved = false;
    child->release();
}

// Runs step on the children present at the start. Those added meanwhile are not visited, and those
// removed before their turn are skipped by the parent test.
void Node::forEachChildSafely(void (*step)(Node*)) {
    if (m_children.empty()) {
        return;
    }
    // A snapshot, each retained: handlers may add or remove children meanwhile.
    std::vector<Node*> snapshot(m_children);
    for (Node* child : snapshot) {
        child->retain();
    }
    for (Node* child : snapshot) {
        if (child->m_parent == this) {
            step(child);
        }
    }
    // The releases wait until all steps are done, so no pointer in the snapshot dangles while the
    // loop still reads it.
    for (Node* child : snapshot) {
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr) {
        return;
    }
    // Looks in the child list rather than trusting the argument, so a node from another parent is
    // reported and left alone.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        logWarning("Node::removeChild: the node is not a child of this node; nothing removed");
        return;
    }
    if (refuseTreeEditWhileVisiting("removeChild")) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        logWarning("Node::removeChildByTag(%d): no child with this tag", tag);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    } else {
        logWarning("Node::removeChildByName(%s): no child with this name", name.c_str());
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    if (refuseTreeEditWhileVisiting("removeAllChildren")) {
        return;
    }
    // Detach one by one from the back; handlers run on each child may touch the list.
    while (!m_children.empty()) {
        Node* child = m_children.back();
        // detachChild returns at once for such a child, so without this branch the loop would
        // never end. The outer detachChild holds its own reference and finishes the job.
        if (child->m_beingRemoved) {  // already on its way out further up the stack
            m_children.pop_back();
            child->m_parent = nullptr;
            child->release();
            continue;
        }
        detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

// Returns the first match in the present list order. Tags need not be unique, and the list is not
// sorted for this lookup.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // Sorting first gives callers back-to-front order. The result is the live list, not a copy, so
    // adding or removing children during a loop over it invalidates the iterators.
    sortAllChildren();
    return m_children;
}

void Node::sortAllChildren() const {
    // Adding a child or changing its z sets the flag. Removal need not, since erasing an element
    // keeps the rest in order.
    if (!m_childrenDirty) {
        return;
    }
    // (z, order of arrival) is a total order, so a plain sort is stable for equal z and does
    // not allocate.
    auto& children = const_cast<std::vector<Node*>&>(m_children);
    std::sort(children.begin(), children.end(), [](const Node* l, const Node* r) {
        return l->m_localZOrder != r->m_localZOrder ? l->m_localZOrder < r->m_localZOrder
                                                    : l->m_orderOfArrival < r->m_orderOfArrival;
    });
    m_childrenDirty = false;
}

void Node::setLocalZOrder(int z) {
    if (m_localZOrder == z) {
        return;
    }
    m_localZOrder = z;
    // A new stamp places the node in front of siblings with the same z. If A and B share z 0 and A
    // goes to 1 and back to 0, A is then drawn after B; setting the value it already has changes
    // nothing.
    m_orderOfArrival = ++g_globalOrderOfArrival;
    if (m_parent != nullptr) {
        m_parent->m_childrenDirty = true;
    }
}

// ---- placement ----

void Node::setPosition(const Vec2& position) {
    m_position = position;
    // Marking this node is enough: the cached matrix is relative to the parent, and world matrices
    // are built on request, so children need no notice.
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorForPosition = ignore;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    m_transformDirty = true;
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    m_transformDirty = true;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    m_transformDirty = true;
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    m_transformDirty = true;
}

// ---- look ----

void Node::setVisible(bool visible) {
    m_visible = visible;
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    updateDisplayedLook();
}

void Node::setColor(const Color3B& color) {
    m_color = color;
    updateDisplayedLook();
}

// Combines the node's own look with the parent's already combined one, as far as the parent
// cascades it. The integer product is scaled back by 255: 128 under a parent at 128 gives 16384 /
// 255 = 64, and a parent at 255 changes nothing. Children are not updated here; visit() does that
// from the top down.
void Node::updateDisplayedLook() {
    const Node* p = m_parent;
    if (p != nullptr && p->m_cascadeOpacity) {
        m_displayedOpacity = static_cast<uint8_t>(m_opacity * p->m_displayedOpacity / 255);
    } else {
        m_displayedOpacity = m_opacity;
    }
    if (p != nullptr && p->m_cascadeColor) {
        m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * p->m_displayedColor.r / 255),
                                   static_cast<uint8_t>(m_color.g * p->m_displayedColor.g / 255),
                                   static_cast<uint8_t>(m_color.b * p->m_displayedColor.b / 255));
    } else {
        m_displayedColor = m_color;
    }
}

// ---- life ----

void Node::onEnter() {
    // Set before the children are handled, so that a child added by a handler meanwhile enters at
    // once through insertChild.
    m_running = true;
    resume();
    sortAllChildren();
    // Children added by a child's onEnter enter on their own (addChild to a running node).
    forEachChildSafely([](Node* child) {
        // Skips a child that has already entered, and stops starting children if a handler has
        // made this node exit. The parent is not null here, as forEachChildSafely has just
        // compared it.
        if (!child->m_running && child->m_parent->m_running) {
            child->onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExit() {
    // Children exit first, while this node is still running and not yet paused, the reverse of
    // onEnter.
    forEachChildSafely([](Node* child) {
        if (child->m_running) {
            child->onExit();
        }
    });
    pause();
    m_running = false;
}

// Stops actions, callbacks and listeners for the whole subtree, whether or not it is running.
// Unlike pause(), resume() does not bring them back.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (Director::hasInstance()) {
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    forEachChildSafely([](Node* child) { child->cleanup(); });
}

void Node::update(float /*dt*/) {}

// ---- drawing ----

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // An invisible node hides its whole subtree, since the children are reached only from here.
    if (!m_visible) {
        return;
    }
    // Must come before the children are visited, because their displayed opacity and colour are
    // computed from this node's.
    updateDisplayedLook();
    const AffineTransform transform = getNodeToParentTransform().concat(parentTransform);
    struct VisitScope {  // also ends when a draw throws
        VisitScope() { ++g_visitDepth; }
        ~VisitScope() { --g_visitDepth; }
    } scope;
    sortAllChildren();
    size_t i = 0;
    // Children with negative z lie behind the node: for z values -1, 0 and 2 the order is -1, the
    // node itself, 0, 2.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, transform);
    }
    draw(renderer, transform);
    for (; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, transform);
    }
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*transform*/) {}

// ---- transforms ----

const AffineTransform& Node::getNodeToParentTransform() const {
    // Rebuilds the matrix only after a setter has marked it; otherwise the cached one is returned.
    if (!m_transformDirty) {
        return m_transform;
    }
    // p' = T(position) * R * S * K * T(-anchor) * p
    const Vec2 ap = getAnchorPointInPoints();
    // Moves the anchor to the origin first, so that skew, scale and rotation all pivot on it. In
    // this chain concat applies its left operand first, which makes the order of the steps matter.
    AffineTransform t = AffineTransform::translation(-ap.x, -ap.y);
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        const float kx = std::tan(degreesToRadians(m_skewX));
        const float ky = std::tan(degreesToRadians(m_skewY));
        // A skewX of 45 degrees has a tangent of 1, so a point (0, 10) moves to (10, 10).
        t = t.concat(AffineTransform::make(1, ky, kx, 1, 0, 0));
    }
    t = t.concat(AffineTransform::scaling(m_scaleX, m_scaleY));
    if (m_rotation != 0.0f) {
        // Clockwise on screen (y up) is a negative mathematical angle.
        const double radians = -static_cast<double>(m_rotation) * std::numbers::pi / 180.0;
        // For 90 degrees the angle is -pi/2, so c is about 0 and s is -1: a point at (1, 0) goes
        // to (0, -1), from right to down.
        const float c = static_cast<float>(std::cos(radians));
        const float s = static_cast<float>(std::sin(radians));
        t = t.concat(AffineTransform::make(c, s, -s, c, 0, 0));
    }
    if (m_ignoreAnchorForPosition) {
        // Adding the anchor offset back puts the lower left corner at the position. With offset
        // (50, 25) and position (10, 10), the unscaled corner goes from (-50, -25) to (10, 10),
        // while scale and rotation still pivot on the anchor.
        t = t.concat(AffineTransform::translation(m_position.x + ap.x, m_position.y + ap.y));
    } else {
        t = t.concat(AffineTransform::translation(m_position.x, m_position.y));
    }
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().invert();
}

AffineTransform Node::getNodeToWorldTransform() const {
    // Starts from the node's own matrix and appends each ancestor's up to the root. The product is
    // not cached, so each call walks the whole chain.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        t = t.concat(p->getNodeToParentTransform());
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().invert();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Same as convertToNodeSpace, but measured from the anchor point instead of the lower left corner.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- scheduling ----

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    // The node is held for the call, so a callback may remove (and so release) its own node.
    auto call = [this, callback = std::move(callback)](float dt) {
        // The hold lasts only for the call. The stored lambda itself keeps a bare pointer, so a
        // schedule does not keep the node alive, and the destructor has to remove it.
        RefPtr<Node> keep(this);
        callback(dt);
    };
    // A node that is not running is scheduled as paused; the resume() in onEnter starts it.
    Director::getInstance()->getScheduler()->schedule(std::move(call), this, interval, repeat,
                                                      delay, !m_running, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 is what makes it fire once, after the delay. Note that delay and key are
    // in a different order here than in schedule().
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    auto call = [this](float dt) {
        // Same hold as in schedule(): update() may remove the node that is being updated.
        RefPtr<Node> keep(this);
        update(dt);
    };
    Director::getInstance()->getScheduler()->scheduleUpdate(std::move(call), this, priority,
                                                            !m_running);
}

void Node::unscheduleUpdate() {
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

// Affects this node alone; onExit covers a subtree because each running child pauses itself in its
// own onExit.
void Node::pause() {
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
    director->getEventDispatcher()->pauseEventListenersForTarget(this);
}

// Lets the same three services continue for this node; onEnter calls it before the children enter.
void Node::resume() {
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
    director->getEventDispatcher()->resumeEventListenersForTarget(this);
}

}  // namespace engine
