/*
 * Actions that do their work in a single execute() call on m_target, without interpolating. What
 * create stores is all the configuration they have, so clone simply calls create again with the
 * same values. Those that change the node do nothing when there is no target.
 */
#include "engine/action/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new (std::nothrow) CallFunc();
    // The nothrow form of new returns null on failure, so the member may be set only after this
    // test.
    if (action) {
        action->m_function = std::move(function);
    }
    return detail::finishCreate(action, action != nullptr);
}

CallFunc* CallFunc::clone() const {
    // Copies the function object: state captured by value is duplicated, while captured references
    // still point to the same objects.
    return create(m_function);
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an action without a function does nothing.
    if (!m_function) {
        return;
    }
    // The function may stop this action (releasing it) or remove the target: keep both (and
    // with this action the closure itself) alive for the duration of the call.
    RefPtr<CallFunc> self(this);
    RefPtr<Node> target(m_target);
    m_function();
}

Show* Show::create() {
    auto* action = new (std::nothrow) Show();
    return detail::finishCreate(action, action != nullptr);
}
Show* Show::clone() const {
    return create();
}
void Show::execute() {
    if (m_target) {
        m_target->setVisible(true);
    }
}

Hide* Hide::create() {
    auto* action = new (std::nothrow) Hide();
    return detail::finishCreate(action, action != nullptr);
}
Hide* Hide::clone() const {
    return create();
}
void Hide::execute() {
    if (m_target) {
        m_target->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new (std::nothrow) ToggleVisibility();
    return detail::finishCreate(action, action != nullptr);
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
void ToggleVisibility::execute() {
    if (m_target) {
        // Depends on the state found, unlike Show and Hide: running it twice restores the first
        // visibility.
        m_target->setVisible(!m_target->isVisible());
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action) {
        action->m_cleanup = cleanup;
    }
    return detail::finishCreate(action, action != nullptr);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(m_cleanup);
}
void RemoveSelf::execute() {
    if (m_target) {
        // Removal can drop the parent's reference to the node; the local one keeps it alive until
        // the call returns.
        RefPtr<Node> target(m_target);
        target->removeFromParentAndCleanup(m_cleanup);
    }
}

Place* Place::create(const Vec2& position) {
    auto* action = new (std::nothrow) Place();
    if (action) {
        action->m_position = position;
    }
    return detail::finishCreate(action, action != nullptr);
}
Place* Place::clone() const {
    return create(m_position);
}
void Place::execute() {
    if (m_target) {
        m_target->setPosition(m_position);
    }
}

}  // namespace engine
