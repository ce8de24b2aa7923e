/*
 * Keeps one Entry per target, looked up by pointer in m_byTarget and stepped in order through
 * m_entries. addAction() fills the slots, detach() empties them when an action ends or is removed,
 * and compact() erases what is left over. While m_updating is set, slots are only nulled and
 * entries only flagged, so the indices and Entry pointers that update() holds stay valid;
 * compact() follows once the loop is over. The manager holds one reference per entry on the target
 * and one per slot on the action.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// Owned through unique_ptr, so an Entry pointer survives when m_entries grows during an update.
struct ActionManager::Entry {
    Node* target = nullptr;        // retained while the entry exists
    std::vector<Action*> actions;  // retained; nullptr marks a slot removed during update
    size_t firstFresh = SIZE_MAX;  // actions from here on were added during this update
    bool paused = false;
    bool removed = false;  // all actions gone while updating; tidied afterwards
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

// During an update this can return an entry already flagged as removed.
ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logWarning("ActionManager::addAction ignored: %s is null",
                   action == nullptr ? "action" : "target");
        return;
    }
    // A target is set from startWithTarget() until stop(), so it doubles as the sign that the
    // action is in use.
    if (action->getTarget() != nullptr) {
        logWarning(
            "ActionManager::addAction refused: the action is already running on a node; run a "
            "clone() of it instead");
        return;
    }
    Entry* entry = find(target);
    // An entry emptied earlier in the same update is revived here. It still holds its reference on
    // the target, so only a new entry retains it.
    if (entry == nullptr || entry->removed) {
        if (entry == nullptr) {
            auto owned = std::make_unique<Entry>();
            entry = owned.get();
            target->retain();
            entry->target = target;
            m_entries.push_back(std::move(owned));
            m_byTarget[target] = entry;
        }
        entry->removed = false;
        entry->paused = paused;
    }
    action->retain();
    // Only the first addition during an update sets the mark. With two slots present it becomes 2,
    // and the loop in update() ends before the new action.
    if (m_updating && entry->firstFresh == SIZE_MAX) {
        entry->firstFresh = entry->actions.size();
    }
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Entry* entry, size_t index) {
    Action* action = entry->actions[index];
    if (action == nullptr) {
        return;
    }
    // The slot is cleared before stop() and release(), so code they trigger that calls back into
    // the manager cannot detach the same action twice.
    entry->actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAllActions() {
    // Gather targets first: releasing a target may destroy nodes that remove their own actions.
    std::vector<Node*> targets;
    for (auto& entry : m_entries) {
        if (!entry->removed) {
            targets.push_back(entry->target);
        }
    }
    // Each target is looked up again by pointer, so one whose entry went away in an earlier round
    // is simply not found.
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        detach(entry, i);
    }
    // Flagged instead of erased, because update() may be holding a pointer to this entry.
    entry->removed = true;
    if (!m_updating) {
        compact();
    }
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Entry* entry = find(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] == action) {
            detach(entry, i);
            break;
        }
    }
    if (!m_updating) {
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    removeByTag(tag, target, false);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    removeByTag(tag, target, true);
}

void ActionManager::removeByTag(int tag, Node* target, bool all) {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return;
    }
    // Slots keep the order of adding, so without all the oldest match is the one that goes.
    for (size_t i = 0; i < entry->actions.size(); ++i) {
        if (entry->actions[i] != nullptr && entry->actions[i]->getTag() == tag) {
            detach(entry, i);
            if (!all) {
                break;
            }
        }
    }
    if (!m_updating) {
        compact();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (Action* action : entry->actions) {
        if (action != nullptr && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* entry = find(target);
    if (entry == nullptr) {
        return 0;
    }
    return size_t(std::count_if(entry->actions.begin(), entry->actions.end(),
                                [](Action* action) { return action != nullptr; }));
}

// Entries emptied during an update stay in m_entries until compact(), so they have to be filtered
// out here.
size_t ActionManager::getNumberOfTargets() const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) {
        return !entry->removed && std::any_of(entry->actions.begin(), entry->actions.end(),
                                              [](Action* action) { return action != nullptr; });
    }));
}

// Without an entry nothing is recorded; a later addAction() then goes by its own paused argument.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = find(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* entry = find(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    if (m_updating) {
        logWarning("ActionManager::update ignored: already updating");
        return;
    }
    m_updating = true;
    // Fixed before the loop, so targets added by a running action wait for the next frame. The
    // list cannot shrink meanwhile, since compact() is held back.
    const size_t targetCount = m_entries.size();
    for (size_t i = 0; i < targetCount; ++i) {
        Entry* entry = m_entries[i].get();
        if (entry->removed || entry->paused || !entry->target->isRunning()) {
            continue;
        }
        RefPtr<Node> keepTarget(entry->target);
        // The bound is worked out again on each pass, because a step can add an action and so
        // lower firstFresh from SIZE_MAX.
        for (size_t j = 0; j < std::min(entry->actions.size(), entry->firstFresh); ++j) {
            Action* action = entry->actions[j];
            if (action == nullptr) {
                continue;
            }
            // The step may remove this very action and drop the manager's reference; this one
            // keeps it alive until the checks below are done.
            RefPtr<Action> keepAction(action);
            action->step(dt);
            // If the step removed the action, its slot is already null and stop() has been called,
            // so it must not be detached again.
            if (entry->actions[j] == action && action->isDone()) {
                detach(entry, j);
            }
            // A removal or pause made by the action takes effect at once for the target's
            // remaining actions.
            if (entry->removed || entry->paused) {
                break;
            }
        }
    }
    // Cleared first, so that removals triggered by the releases in compact() tidy up after
    // themselves.
    m_updating = false;
    compact();
}

void ActionManager::compact() {
    std::vector<Node*> released;
    for (auto& entry : m_entries) {
        // Actions added during the update lose their mark here and are stepped from the next frame
        // on.
        entry->firstFresh = SIZE_MAX;
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            entry->removed = true;
        }
    }
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if ((*it)->removed) {
            released.push_back((*it)->target);
            m_byTarget.erase((*it)->target);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    // Release last: a target that dies here may call back into this manager.
    for (Node* target : released) {
        target->release();
    }
}

}  // namespace engine
