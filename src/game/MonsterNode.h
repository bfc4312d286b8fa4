// An enemy: a walker or a slime riding a platform, or a floating energy ball; killed monsters
// play their burst while they drop away.
#pragma once

#include "game/ObjectNode.h"

class TileNode;

class MonsterNode : public ObjectNode {
public:
    MonsterNode() = default;
    ~MonsterNode() override = default;

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    bool node() override;
    /// Walks or wanders on the platform and stands on its top, or falls when it has none.
    void updateNode(float dt) override;

    /// Stores the type and builds the monster's "idle" (looping) and "die" motions.
    void setMonsterType(int type);
    /// Kills the monster: death burst, unlinked from its platform, death sound.
    void actiondle();

    /// A slime's pause or walk length: 0.5 s to 2.0 s, from a freshly seeded generator.
    static float randomWanderTime();

    bool isKilled = false;
    /// The platform it stands on; not owned.
    TileNode* platform = nullptr;
    /// Horizontal offset from the platform's centre.
    float walkOffset = 0.f;
    int monsterType = MONSTER_BIST;
    bool canWander = false;
    bool isWalking = false;
    float wanderTime = 0.f;

    /// Walking speeds of the walker and the slime, and the falling speed, in px/s.
    static constexpr float kWalkerSpeed = 100.f;
    static constexpr float kSlimeSpeed = 50.f;
    static constexpr float kFallSpeed = 600.f;
    static constexpr float kExpiryY = -200.f;

private:
    // One walking step along the platform; the sprite's flip is the direction (flipped: right).
    void walk(float speed, float dt);
};
