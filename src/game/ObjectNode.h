// Base of every world actor: the previous frame's position, the finished flag, a lifetime clock
// and collision flags on top of the flip-book node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KZEngine/SpriteAnimationNode.h"
#include "game/GameTypes.h"

/// One picture-file frame of a motion table: the picture and its window in seconds.
struct stMotionFrameRow {
    std::string picture;
    float startTime;
    float endTime;
};

class ObjectNode : public SpriteAnimationNode {
public:
    ObjectNode() = default;
    ~ObjectNode() override = default;

    /// Places the lower-left corner of the actor's box.
    void setPosition(const engine::Vec2& position) override;
    /// Builds the point and calls the virtual point form, so overrides are reached.
    void setPosition(float x, float y) { setPosition(engine::Vec2(x, y)); }
    /// Draws as the base node does.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    /// Engine-level update: only the animation step (actors are driven through updateNode).
    void update(float dt) override;
    /// Creates the sprite, then turns on both collision flags.
    bool node() override;
    /// Advances the animation and the lifetime clock; every actor's step calls this first.
    void updateNode(float dt) override;

    /// ORs flag into the collision flags.
    void onCollsionFlag(uint32_t flag) { collisionFlags |= flag; }
    /// Clears the flag's bits.
    void offCollsionFlag(uint32_t flag) { collisionFlags &= ~flag; }
    /// Clears every bit.
    void resetCollsionFlag() { collisionFlags = 0; }
    /// Whether every bit of flag is set (nothing in the game asks).
    bool getCollsionFlag(uint32_t flag) const { return flag != 0 && (collisionFlags & flag) == flag; }

    /// A motion of picture-file frames, in the order given.
    static stAnimationMotionEntry* makeMotion(const std::vector<stMotionFrameRow>& rows);
    /// A motion of `count` consecutive frames of `frameTime` seconds each, pictures
    /// prefix + n + suffix for n = first, first + 1, ...
    static stAnimationMotionEntry* makeNumberedMotion(const std::string& prefix, int first, int count,
                                                      const std::string& suffix, float frameTime);
    /// Replaces the actor's motion set with one it owns (the old one is deleted if it was owned).
    void adoptAnimationInfo(stSpriteAnimationInfo* info);

    engine::Vec2 previousPosition;
    uint32_t collisionFlags = 0;
    bool isExpired = false;
    float lifeTime = 0.f;
};
