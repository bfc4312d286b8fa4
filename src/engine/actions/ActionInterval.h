// Interval actions: progress from 0 to 1 over a duration; moves, scales, fades, tints, blinks,
// delays and sequences.
#pragma once

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    /// Sets the duration (0 is treated as an instant that completes on its first step).
    bool initWithDuration(float duration);
    /// Seconds run so far.
    float getElapsed() const { return _elapsed; }
    void startWithTarget(Node* target) override;
    /// Adds dt to the elapsed time (the first step included) and applies elapsed / duration.
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;

protected:
    float _elapsed = 0.f;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 _delta, _start, _previous;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _startX = 1.f, _startY = 1.f, _endX = 1.f, _endY = 1.f, _deltaX = 0.f, _deltaY = 0.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float _delta = 0.f, _start = 0.f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t _to = 255, _from = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    TintTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B _to, _from;
};

/// Toggles visibility `blinks` times over the duration; restores the original visibility when it
/// completes (stopping it early leaves the visibility as it is).
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int blinks);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int _times = 1;
    bool _originalVisible = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

/// Runs actions one after another.
class Sequence : public ActionInterval {
public:
    /// A sequence of the given actions (null-terminated list).
    static Sequence* create(FiniteTimeAction* first, ...);
    /// A sequence of the given actions.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ~Sequence() override;

private:
    std::vector<FiniteTimeAction*> _actions;
    std::vector<float> _ends;  // cumulative end times
    int _running = -1;         // index of the action in progress, -1 for none
    std::size_t _nextToStart = 0;
};

}  // namespace engine
