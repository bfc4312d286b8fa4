/*
 * Implements actions that do their whole work in a single update: calling a function, showing,
 * hiding or removing the target. Stepped directly, an action marks itself done and calls update
 * once. Inside a Sequence, update is called without step, so the work must stay in update. The
 * factories return autoreleased objects.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // Cleared on each start so that the same object can run again.
    _done = false;
}

void ActionInstant::step(float) {
    // Set before update, so isDone already answers true while a called function runs.
    _done = true;
    update(1.f);
}

template <typename T>
static T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* a = new CallFuncN();
    a->_function = function;
    return autoreleased(a);
}
CallFuncN* CallFuncN::clone() const {
    return create(_function);
}
CallFuncN* CallFuncN::reverse() const {
    return clone();
}
void CallFuncN::update(float) {
    // Calling an empty std::function would throw, so an action without a function does nothing.
    if (_function) _function(_target);
}

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* a = new CallFunc();
    a->_function = function;
    return autoreleased(a);
}
CallFunc* CallFunc::clone() const {
    return create(_function);
}
CallFunc* CallFunc::reverse() const {
    return clone();
}
void CallFunc::update(float) {
    if (_function) _function();
}

Show* Show::create() {
    return autoreleased(new Show());
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() {
    return autoreleased(new Hide());
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    return autoreleased(new RemoveSelf());
}
RemoveSelf* RemoveSelf::clone() const {
    return create();
}
RemoveSelf* RemoveSelf::reverse() const {
    return clone();
}
void RemoveSelf::update(float) {
    // Kept as the last statement, because removing the node can stop the sequence that is running
    // this action.
    if (_target) _target->removeFromParentAndCleanup(true);
}

}  // namespace engine
