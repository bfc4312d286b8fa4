/*
 * Supplies the do-nothing defaults of an action and the endless repeat of an interval action. The
 * base class only tracks the target: set on start, cleared on stop. RepeatForever forwards these
 * calls to its inner action and restarts it after each finished pass.
 */
#include "engine/actions/Action.h"

#include "engine/actions/ActionInterval.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    _originalTarget = target;
    _target = target;
}

void Action::stop() {
    _target = nullptr;
}

bool Action::isDone() const {
    return true;
}

void Action::step(float) {}

void Action::update(float) {}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    auto* repeat = new RepeatForever();
    // The inner action is held for the life of the repeat and released in the destructor.
    assignRef(repeat->_inner, action);
    repeat->autorelease();
    return repeat;
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    return create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    return create(_inner->reverse());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    _inner->step(dt);
    if (_inner->isDone()) {
        // Carry the overshoot into the next pass so the rhythm does not drift.
        float over = _inner->getElapsed() - _inner->getDuration();
        // The restart resets the elapsed time, so the overshoot is computed first: 1.25 s into a 1
        // s action begins the next pass at 0.25 s.
        _inner->startWithTarget(_target);
        if (over > 0.f) _inner->step(over);
    }
}

}  // namespace engine
