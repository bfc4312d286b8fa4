// A rock platform: sinks 30 px and springs back when landed on; a breaking rock then shakes,
// crumbles and falls away.
#pragma once

#include "game/ObjectNode.h"

class MonsterNode;

class TileNode : public ObjectNode {
public:
    TileNode() = default;
    ~TileNode() override = default;

    bool node() override;
    /// The bounce state machine, then the below-screen check.
    void updateNode(float dt) override;

    /// True while a bounce, shake or fall is under way.
    virtual bool hitEvent();
    /// Runs when the bounce of a platform that does not break has ended.
    virtual void hitActionEnd(engine::Node* node);
    /// Expires the platform once it is below y = -200.
    virtual void destoryEvent();

    /// Stores the type and gives the platform its pictures (once, after node()).
    void setTileType(int type);
    /// Starts (or restarts) the bounce, except on the floor; the argument is not read.
    void setHit(bool hit);

    /// The monster standing here; not owned.
    MonsterNode* monster = nullptr;
    int tileType = TILE_NONE;
    bool isBreakable = false;
    /// 0 resting, 1 sinking, 2 rising, 3 shaking, 4 falling.
    int hitState = 0;
    /// Distance moved so far in the current sink or rise.
    float hitOffset = 0.f;
    float shakeTime = 0.6f;
    engine::Vec2 spritePosition;
    float fallTime = 0.6f;

    /// Bounce depth (px), bounce and fall speed (px/s), and the height below which platforms expire.
    static constexpr float kBounceDepth = 30.f;
    static constexpr float kBounceSpeed = 300.f;
    static constexpr float kFallSpeed = 300.f;
    static constexpr float kExpiryY = -200.f;
};
