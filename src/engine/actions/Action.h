// Actions change a node over time; the action manager steps them every frame.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy with the same parameters.
    virtual Action* clone() const = 0;
    /// The opposite action (the same one where there is no opposite).
    virtual Action* reverse() const = 0;
    /// Binds the action to its target; called when it starts running.
    virtual void startWithTarget(Node* target);
    /// Called when the action finishes or is removed.
    virtual void stop();
    /// Whether the action has finished.
    virtual bool isDone() const;
    /// Advances by dt seconds.
    virtual void step(float dt);
    /// Applies progress t (0..1 for interval actions).
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

/// An action with a known duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float _duration = 0.f;
};

/// Repeats an interval action forever.
class ActionInterval;
class RepeatForever : public Action {
public:
    /// Repeats action (retained) forever.
    static RepeatForever* create(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    ~RepeatForever() override;

private:
    ActionInterval* _inner = nullptr;
};

}  // namespace engine
