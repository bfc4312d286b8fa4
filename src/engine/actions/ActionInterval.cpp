/*
 * Changes a node gradually over a set time and chains such changes in sequence. Each step turns
 * the elapsed seconds into a progress t from 0 to 1 and hands it to the update of the concrete
 * action, which computes the node's state from values captured at the start. startWithTarget
 * therefore has to run before the first step or update. Sequence is itself an interval action: it
 * maps its own t to the children's and starts each child only when its turn comes. Factories
 * return autoreleased objects, and a Sequence retains its children.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "engine/scene/Node.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    _duration = duration;
    _elapsed = 0.f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    // A restart begins at zero; RepeatForever relies on this for each new pass.
    _elapsed = 0.f;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // A duration of 0 or less jumps straight to t = 1, which also avoids the division. Otherwise t
    // is clamped, so a late frame at 1.2 s of a 1 s action still ends exactly on 1.
    float t = _duration <= 0.f ? 1.f : std::min(1.f, std::max(0.f, _elapsed / _duration));
    update(t);
}

bool ActionInterval::isDone() const {
    // Compares the unclamped time. _elapsed may pass _duration, and RepeatForever carries that
    // excess into the next pass.
    return _elapsed >= _duration;
}

template <typename T>
static T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// ---- move ----------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    a->initWithDuration(duration);
    a->_delta = delta;
    return autoreleased(a);
}
MoveBy* MoveBy::clone() const {
    return create(_duration, _delta);
}
MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _previous remembers where this action last put the node, so that update can tell moves made
    // by others from its own.
    _start = _previous = target->getPosition();
}
void MoveBy::update(float t) {
    if (!_target) return;
    // Moves made by others meanwhile are kept (the action adds its own part on top).
    Vec2 current = _target->getPosition();
    // Shifts the start by whatever moved the node since the last update. With a delta of 100, if
    // the action left x at 40 and something else pushed it to 50, the start moves from 0 to 10 and
    // t = 0.5 gives 60.
    _start += current - _previous;
    Vec2 next = _start + _delta * t;
    _target->setPosition(next);
    _previous = next;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    a->initWithDuration(duration);
    a->_end = position;
    return autoreleased(a);
}
MoveTo* MoveTo::clone() const {
    return create(_duration, _end);
}
MoveTo* MoveTo::reverse() const {
    return clone();
}
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only once the node's position is, so it is set here and MoveBy::update
    // does the rest. Moves made by others during the run shift the landing point away from _end by
    // the same amount.
    _delta = _end - target->getPosition();
}

// ---- scale ---------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    a->initWithDuration(duration);
    a->_endX = scaleX;
    a->_endY = scaleY;
    return autoreleased(a);
}
ScaleTo* ScaleTo::clone() const {
    return create(_duration, _endX, _endY);
}
ScaleTo* ScaleTo::reverse() const {
    return clone();
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is read from the node on each start, so a clone or a repeat scales from the size
    // the node has at that moment.
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _deltaX = _endX - _startX;
    _deltaY = _endY - _startY;
}
void ScaleTo::update(float t) {
    if (!_target) return;
    _target->setScaleX(_startX + _deltaX * t);
    _target->setScaleY(_startY + _deltaY * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    auto* a = new ScaleBy();
    a->initWithDuration(duration);
    // Here the inherited end fields hold a factor, not a final scale; startWithTarget turns it
    // into a difference.
    a->_endX = a->_endY = scale;
    return autoreleased(a);
}
ScaleBy* ScaleBy::clone() const {
    return create(_duration, _endX);
}
ScaleBy* ScaleBy::reverse() const {
    // The inverse factor undoes the scaling: 2 gives 0.5. A factor of 0 has no inverse and stays
    // 0.
    return create(_duration, _endX == 0.f ? 0.f : 1.f / _endX);
}
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the differences that ScaleTo has just computed by reading the factor as a final
    // scale, so the base call must come first. From 0.5 with factor 2 the difference is 0.5 * 2 -
    // 0.5 = 0.5, ending at 1.
    _deltaX = _startX * _endX - _startX;
    _deltaY = _startY * _endY - _startY;
}

// ---- rotate --------------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* a = new RotateBy();
    a->initWithDuration(duration);
    a->_delta = deltaAngle;
    return autoreleased(a);
}
RotateBy* RotateBy::clone() const {
    return create(_duration, _delta);
}
RotateBy* RotateBy::reverse() const {
    return create(_duration, -_delta);
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}
void RotateBy::update(float t) {
    // Sets the angle from the captured start, so a rotation applied by others meanwhile is
    // overwritten, unlike in MoveBy.
    if (_target) _target->setRotation(_start + _delta * t);
}

// ---- fade ----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->initWithDuration(duration);
    a->_to = opacity;
    return autoreleased(a);
}
FadeTo* FadeTo::clone() const {
    return create(_duration, _to);
}
FadeTo* FadeTo::reverse() const {
    // _from is captured by startWithTarget, so the reverse leads back to the earlier opacity only
    // if it is made after this action has started.
    return create(_duration, _from);
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (!_target) return;
    float v = _from + (static_cast<float>(_to) - _from) * t;
    // Clamped before the conversion to a byte and rounded rather than cut off: halfway from 255 to
    // 0 is 127.5, which becomes 128.
    _target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 255.f))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->initWithDuration(duration);
    // Only the end is fixed. The fade begins at the node's current opacity, so a node that is
    // already opaque shows no change.
    a->_to = 255;
    return autoreleased(a);
}
FadeIn* FadeIn::clone() const {
    return create(_duration);
}
FadeTo* FadeIn::reverse() const {
    // Fades to 0 and not to the captured start, so unlike FadeTo::reverse it does not depend on a
    // previous run.
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->initWithDuration(duration);
    a->_to = 0;
    return autoreleased(a);
}
FadeOut* FadeOut::clone() const {
    return create(_duration);
}
FadeTo* FadeOut::reverse() const {
    return FadeIn::create(_duration);
}

// ---- tint ----------------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = new TintTo();
    a->initWithDuration(duration);
    a->_to = Color3B(r, g, b);
    return autoreleased(a);
}
TintTo* TintTo::clone() const {
    return create(_duration, _to.r, _to.g, _to.b);
}
TintTo* TintTo::reverse() const {
    return clone();
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _from = target->getColor();
}
void TintTo::update(float t) {
    if (!_target) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        // The difference is taken in float because the target channel may be the smaller one: from
        // 200 to 100 at t = 0.25 gives 175.
        return static_cast<uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
    };
    _target->setColor(Color3B(mix(_from.r, _to.r), mix(_from.g, _to.g), mix(_from.b, _to.b)));
}

// ---- blink ---------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    a->initWithDuration(duration);
    // At least one blink, since update divides by this count.
    a->_times = std::max(1, blinks);
    return autoreleased(a);
}
Blink* Blink::clone() const {
    return create(_duration, _times);
}
Blink* Blink::reverse() const {
    return clone();
}
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Captured so that a completed blink leaves the node as it was, even if it was hidden.
    _originalVisible = target->isVisible();
}
void Blink::update(float t) {
    if (!_target) return;
    // The end is handled apart: at t = 1 the remainder would be near 0 and leave the node hidden.
    if (t >= 1.f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is one slice: hidden in its first half, shown in its second.
    float slice = 1.f / static_cast<float>(_times);
    // Position within the current slice. With 2 blinks a slice is 0.5: t = 0.6 leaves 0.1, which
    // is hidden, and t = 0.8 leaves 0.3, which is shown.
    float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2.f);
}
void Blink::stop() {
    // Stopping early leaves visibility to the caller (who usually hides or shows the node next).
    ActionInterval::stop();
}

// ---- delay ---------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}
DelayTime* DelayTime::clone() const {
    return create(_duration);
}
DelayTime* DelayTime::reverse() const {
    return clone();
}

// ---- sequence ------------------------------------------------------------------------------

Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    std::vector<FiniteTimeAction*> actions;
    va_list args;
    va_start(args, first);
    // The argument list has to end with a null pointer, the only sign of its end. A null first
    // argument gives an empty sequence.
    for (FiniteTimeAction* a = first; a; a = va_arg(args, FiniteTimeAction*)) actions.push_back(a);
    va_end(args);
    return create(actions);
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    float total = 0.f;
    for (FiniteTimeAction* a : actions) {
        // Null entries are skipped, so _actions and _ends stay the same length and update can
        // index both without checks.
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        total += a->getDuration();
        // _ends holds running totals: durations 1, 0 and 2 give 1, 1 and 3. An action's start is
        // the end of the one before it.
        s->_ends.push_back(total);
    }
    s->initWithDuration(total);
    return autoreleased(s);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Both the order and each action are reversed, so the last change is undone first.
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // -1 means that no child is in progress. Children are not started here, because each one
    // captures the node's state and must see what its predecessors left.
    _running = -1;
    _nextToStart = 0;
}

void Sequence::update(float t) {
    float now = t * _duration;
    // Finish every action whose end has passed, in order, then advance the one in progress.
    while (_target) {
        if (_running < 0) {
            if (_nextToStart >= _actions.size()) return;
            float start = _nextToStart == 0 ? 0.f : _ends[_nextToStart - 1];
            // At t = 1 the remaining actions run regardless of the comparison, so rounding in t *
            // _duration cannot drop the last ones.
            if (now < start && t < 1.f) return;
            _running = static_cast<int>(_nextToStart++);
            _actions[_running]->startWithTarget(_target);
        }
        // Kept in a local because update can run a function that stops this sequence, which resets
        // _running.
        FiniteTimeAction* action = _actions[_running];
        float start = _running == 0 ? 0.f : _ends[_running - 1];
        float d = action->getDuration();
        // A long frame can complete several children. With durations 1, 0 and 2 and now = 1.5, the
        // first two get update(1) and the third starts at 0.5 / 2 = 0.25. The test for d also
        // keeps the division below from dividing by 0.
        bool completes = t >= 1.f || now >= _ends[_running] || d <= 0.f;
        action->update(completes ? 1.f : (now - start) / d);
        if (!completes) return;
        // Reset before the child is stopped, so that a nested call of Sequence::stop does not stop
        // it again. Such a call clears _target, which ends the loop.
        _running = -1;
        action->stop();  // may stop this sequence too (a call-back that removes its node)
    }
}

void Sequence::stop() {
    // Only the child in progress needs stopping: finished ones were stopped in update and later
    // ones were never started. The index is cleared first for the same reason as in update.
    if (_running >= 0) {
        FiniteTimeAction* action = _actions[_running];
        _running = -1;
        action->stop();
    }
    ActionInterval::stop();
}

}  // namespace engine
