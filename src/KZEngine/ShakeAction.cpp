// ShakeAction: independent random offsets per frame, exact return to the centre.
#include "KZEngine/ShakeAction.h"

#include <cstdlib>

#include "engine/scene/Node.h"

namespace {

// u = 2r - 1 with r = lrand48() * 2^-31 in [0, 1).
float signedUnit() {
    // Worked out in double because a float cannot hold all 31 bits of the draw. A draw of 0 gives
    // -1 and a draw of 2^30 gives 0.
    return static_cast<float>(2.0 * (static_cast<double>(lrand48()) / 2147483648.0) - 1.0);
}

}  // namespace

ShakeAction* ShakeAction::create(float duration, float strength) {
    auto* action = new ShakeAction();
    action->initWithDuration(duration, strength);
    action->autorelease();
    return action;
}

bool ShakeAction::initWithDuration(float duration, float s) {
    engine::ActionInterval::initWithDuration(duration);
    strength = s;
    return true;
}

void ShakeAction::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    // Taken at each start, so a shake that is run again centres on wherever the target stands
    // then.
    initialX = target->getPositionX();
    initialY = target->getPositionY();
}

void ShakeAction::update(float t) {
    if (!_target) return;
    if (t >= 1.0f) {
        _target->setPosition(initialX, initialY);
        return;
    }
    // Drawn into locals, x first, because the evaluation order of call arguments is not fixed; a
    // seeded run thus repeats the same offsets. With strength 10, ux = 0.5 moves the target 5 to
    // the right of the centre.
    const float ux = signedUnit();
    const float uy = signedUnit();
    _target->setPosition(initialX + strength * ux, initialY + strength * uy);
}

ShakeAction* ShakeAction::clone() const {
    return create(_duration, strength);
}

ShakeAction* ShakeAction::reverse() const {
    return create(_duration, strength);
}
