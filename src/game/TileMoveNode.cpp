// TileMoveNode: the back-and-forth path.
#include "game/TileMoveNode.h"

#include <cmath>

void TileMoveNode::hitActionEnd(engine::Node*) {}

void TileMoveNode::updateNode(float dt) {
    TileNode::updateNode(dt);
    if (hitState != 0) return;

    const float vx = moveEnd.x - moveStart.x;
    const float vy = moveEnd.y - moveStart.y;
    const float angle = std::atan2(vy, vx);
    const float length = std::sqrt(vx * vx + vy * vy);

    const float step = kMoveSpeed * dt;
    float dx = step * std::cos(angle);
    float dy = step * std::sin(angle);
    if (isReversed) {
        dx = -dx;
        dy = -dy;
    }
    moveDistance += step;
    // The turn is counted in the frame that reaches the length, so a leg may overshoot by a step.
    if (length <= moveDistance) {
        isReversed = !isReversed;
        moveDistance = 0.f;
    }
    setPosition(getPositionX() + dx, getPositionY() + dy);
    destoryEvent();
}
