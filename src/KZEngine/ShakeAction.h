// An interval action that jumps its target around its starting position and puts it back at the end.
#pragma once

#include "engine/actions/ActionInterval.h"

class ShakeAction : public engine::ActionInterval {
public:
    /// A shake of `duration` seconds with offsets up to `strength` on each axis, autoreleased.
    static ShakeAction* create(float duration, float strength);
    /// Stores the duration and strength; returns true.
    bool initWithDuration(float duration, float strength);
    /// Starts as interval actions do and takes the target's current position as the centre.
    void startWithTarget(engine::Node* target) override;
    /// At t >= 1 restores the centre; before that jumps to a fresh random offset (lrand48).
    void update(float t) override;
    /// A new shake with the same duration and strength.
    ShakeAction* clone() const override;
    /// A new shake with the same duration and strength (a shake has no opposite).
    ShakeAction* reverse() const override;

    float getStrength() const { return strength; }

private:
    float strength = 0.f;
    float initialX = 0.f;
    float initialY = 0.f;
};
