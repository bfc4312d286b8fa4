// A trail picture left behind during spring flight: sinks, fades and shrinks for a second.
#pragma once

#include <string>

#include "game/ObjectNode.h"

class EffectNode : public ObjectNode {
public:
    EffectNode() = default;
    ~EffectNode() override = default;

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    bool node() override;
    /// Fades and shrinks the sprite with its age, expires after one second, sinks at 600 px/s.
    void updateNode(float dt) override;

    /// Shows the one picture file `name`, looping.
    void setTextureName(const std::string& name);
    /// Starts its life again, showing its picture from the start (a finished trail shown anew).
    void restart();

    /// Sinking speed in px/s.
    static constexpr float kSinkSpeed = 600.f;
};
