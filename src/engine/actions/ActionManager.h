// Steps every running action once per frame; actions of paused targets wait.
#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    /// Starts action on target (retained until it finishes or is removed).
    void addAction(Action* action, Node* target, bool paused);
    /// Stops and removes every action of target.
    void removeAllActionsFromTarget(Node* target);
    /// Stops and removes one action.
    void removeAction(Action* action);
    /// Stops and removes the first action of target with that tag.
    void removeActionByTag(int tag, Node* target);
    /// The first action of target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    /// Number of running actions of target.
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Holds target's actions.
    void pauseTarget(Node* target);
    /// Lets target's actions run again.
    void resumeTarget(Node* target);
    /// Steps every action of every unpaused target by dt; finished actions are removed.
    void update(float dt);
    /// Removes every action.
    void removeAllActions();
    ~ActionManager() override;

private:
    struct Entry {
        Action* action;
        Node* target;
        bool removed;
    };
    bool isPaused(const Node* target) const;
    std::vector<Entry> _entries;
    std::vector<const Node*> _pausedTargets;
    bool _updating = false;
};

}  // namespace engine
