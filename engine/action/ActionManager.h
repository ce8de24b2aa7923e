#pragma once
// ActionManager: runs the actions of every node, one step per frame, by the frame's dt.
//
// The Director owns one and calls update(dt) once per frame. Contracts:
// - Targets are stepped in the order they first received an action, and each target's actions
//   in the order they were added. Time advances only through update(dt).
// - An action added to a node starts with its first step: after update(d1) ... update(dn) an
//   action of duration d1 + ... + dn is finished (no frame is lost at the start).
// - A target is retained while it has actions and released when its last action ends or is
//   removed, so a node with running actions stays alive.
// - The actions of a target advance only while the target is running (between onEnter and
//   onExit) and not paused with pauseTarget().
// - Removing actions or targets from inside an action (a CallFunc that calls stopAllActions(),
//   or that removes its node from the tree) is safe: removed actions get no further step, the
//   running step finishes on live objects, and the bookkeeping is tidied after the update.
// - Actions added during update() get their first step in the next frame.
// - One action object runs on one node at a time; running it on a second node is refused with a
//   log line (run a clone() instead).

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts action on target (retains both). paused: the target's actions are held until
    // resumeTarget(); a target that already has actions keeps its current paused state.
    void addAction(Action* action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    // The first running action of target with tag, or nullptr.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfTargets() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Advances every action of every running, unpaused target by dt seconds.
    void update(float dt);

  private:
    struct Entry;
    Entry* find(const Node* target) const;
    // Removes the first (or every) action of target with the tag.
    void removeByTag(int tag, Node* target, bool all);
    void detach(Entry* entry, size_t index);  // stops and releases one action
    void compact();                           // drops emptied slots and finished targets

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_byTarget;
    bool m_updating = false;
};

}  // namespace engine
