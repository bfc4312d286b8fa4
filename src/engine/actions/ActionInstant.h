// Instant actions: run once, in the step they start.
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

// Base of actions that keep the default duration of 0. A Sequence therefore starts and completes
// one within the same update.
class ActionInstant : public FiniteTimeAction {
public:
    // Matters when the action is stepped directly; a Sequence goes by the duration instead.
    bool isDone() const override { return _done; }
    void step(float dt) override;
    void startWithTarget(Node* target) override;

protected:
    // Set by step and cleared by startWithTarget.
    bool _done = false;
};

/// Calls a function with the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override;
    // A call has no opposite, so the reverse is another call of the same function.
    CallFuncN* reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

/// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    std::function<void()> _function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    // Typed as the common base because the opposite is a Hide, which is not derived from Show.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    RemoveSelf* clone() const override;
    // Removal cannot be undone by an action, so the reverse removes the node too.
    RemoveSelf* reverse() const override;
    void update(float t) override;
};

}  // namespace engine
