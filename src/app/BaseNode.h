// Base of the game's updatable nodes: an engine node with an initialisation hook.
#pragma once

#include "engine/scene/Node.h"

class BaseNode : public engine::Node {
public:
    BaseNode() = default;
    ~BaseNode() override = default;

    /// Draws as the engine node does.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    /// Does nothing: owners drive their nodes themselves.
    void update(float dt) override;
    /// Initialisation hook that derived nodes override; owners call it right after construction.
    virtual bool node();
};
