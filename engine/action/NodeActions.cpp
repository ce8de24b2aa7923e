// Node's action methods: they forward to the Director's ActionManager with the node as target.
#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
ActionManager* manager() {
    // Looked up on every call, so no pointer to the manager is kept here.
    return Director::getInstance()->getActionManager();
}
}  // namespace

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        return nullptr;
    }
    // The last argument is true when the node is not running at this moment; later changes of that
    // state are not seen here.
    manager()->addAction(action, this, !isRunning());
    return action;
}

void Node::stopAllActions() {
    // Asking first means getInstance() is not called when no Director exists.
    if (Director::hasInstance()) {
        manager()->removeAllActionsFromTarget(this);
    }
}

void Node::stopAction(Action* action) {
    manager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    manager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) {
    return manager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return manager()->getNumberOfRunningActionsInTarget(this);
}

}  // namespace engine
