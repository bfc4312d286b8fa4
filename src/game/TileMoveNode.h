// A platform that also glides back and forth along a straight path while it is not bouncing.
#pragma once

#include "game/TileNode.h"

class TileMoveNode : public TileNode {
public:
    TileMoveNode() = default;
    ~TileMoveNode() override = default;

    /// The platform step, then the path movement while resting, then the below-screen check.
    void updateNode(float dt) override;
    /// Nothing: a moving platform resumes its path by itself.
    void hitActionEnd(engine::Node* node) override;

    /// The path; only moveEnd - moveStart matters.
    engine::Vec2 moveStart;
    engine::Vec2 moveEnd;
    bool isReversed = false;
    /// Distance covered since the last turn.
    float moveDistance = 0.f;

    /// Gliding speed in px/s.
    static constexpr float kMoveSpeed = 130.f;
};
