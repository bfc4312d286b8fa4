/*
 * Keeps one flat list of entries, each holding a reference on its action, and a separate list of
 * held targets. Removing an action marks its entry and stops the action; outside a pass the entry
 * is then erased and the reference dropped at once. While update walks the list, the marked entry
 * stays in place so that indices hold, and the sweep at the end of the pass releases it. Lookups
 * skip marked entries, so a removed action is gone for callers even before the sweep.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

// A null action or target is ignored. Passing paused as false does not lift a hold the target
// already has; only resumeTarget or removeAllActions does.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    action->retain();
    _entries.push_back({action, target, false});
    if (paused && !isPaused(target)) _pausedTargets.push_back(target);
    // Started last, when the entry is already listed and counted, and started even for a paused
    // target, whose steps alone are held back.
    action->startWithTarget(target);
}

bool ActionManager::isPaused(const Node* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void ActionManager::pauseTarget(Node* target) {
    if (!isPaused(target)) _pausedTargets.push_back(target);
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target),
                         _pausedTargets.end());
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (e.target != target || e.removed) continue;
        e.removed = true;
        // Copied out of the entry because an addAction made from stop() can reallocate the list
        // and leave e dangling.
        Action* action = e.action;
        action->stop();
        if (!_updating) action->release();
    }
    if (!_updating)
        _entries.erase(
            std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
            _entries.end());
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : _entries) {
        if (e.action != action || e.removed) continue;
        e.removed = true;
        action->stop();
        if (!_updating) {
            action->release();
            _entries.erase(std::find_if(_entries.begin(), _entries.end(),
                                        [action](const Entry& x) { return x.action == action; }));
        }
        return;
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) {
            removeAction(e.action);
            return;
        }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries)
        if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::update(float dt) {
    _updating = true;
    // Actions added during the pass wait for the next frame.
    std::size_t count = _entries.size();
    // Entries are indexed afresh after each step, since a step that adds an action may move the
    // vector's storage.
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].removed || isPaused(_entries[i].target)) continue;
        Action* action = _entries[i].action;
        action->step(dt);
        // A step may remove its own action; the mark is tested first so that stop() is not called
        // a second time.
        if (!_entries[i].removed && action->isDone()) {
            _entries[i].removed = true;
            action->stop();
        }
    }
    _updating = false;
    // Most frames finish no action: nothing to sweep, and no copy of the list.
    if (std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; })) return;
    std::vector<Entry> kept;
    kept.reserve(_entries.size());
    for (Entry& e : _entries) {
        if (e.removed)
            e.action->release();
        else
            kept.push_back(e);
    }
    _entries.swap(kept);
}

void ActionManager::removeAllActions() {
    std::vector<Entry> entries;
    // The list is emptied before any stop() runs, so an action added from a stop() lands in the
    // fresh list and is kept.
    entries.swap(_entries);
    for (Entry& e : entries) {
        if (e.removed) {
            if (!_updating) e.action->release();
            continue;
        }
        e.action->stop();
        e.action->release();
    }
    _pausedTargets.clear();
}

}  // namespace engine
