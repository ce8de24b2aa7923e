/*
 * Turns the progress that ActionInterval hands to update() into a value between two stored ends
 * and passes it to the stored callback.
 */
#include "engine/action/ActionFloat.h"

#include "engine/base/RefPtr.h"

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, Callback callback) {
    auto* action = new (std::nothrow) ActionFloat();
    if (action) {
        action->initWithDuration(duration);
        action->m_from = from;
        action->m_to = to;
        action->m_callback = std::move(callback);
    }
    return detail::finishCreate(action, action != nullptr);
}

ActionFloat* ActionFloat::clone() const {
    return create(m_duration, m_from, m_to, m_callback);
}

void ActionFloat::update(float t) {
    if (!m_callback) {
        return;
    }
    // At t = 1 the goal is used directly, because from + (to - from) can miss it by rounding.
    const float value = t == 1.0f ? m_to : m_from + (m_to - m_from) * t;
    RefPtr<ActionFloat> self(this);  // the callback may stop this action
    m_callback(value);
}

}  // namespace engine
