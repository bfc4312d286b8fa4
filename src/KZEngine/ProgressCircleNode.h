// The spinning wait indicator: one picture turned 30 degrees every 0.08 seconds.
#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class ProgressCircleNode : public engine::Node {
public:
    /// Without a picture there is nothing to turn: null.
    static ProgressCircleNode* create();
    /// A spinner showing image, autoreleased; the colour is accepted and not used.
    static ProgressCircleNode* create(const std::string& image, const engine::Color4B& colour);
    /// Adds the picture centred on the node's origin and schedules the per-frame turn.
    bool initWithProgressImage(const std::string& image, const engine::Color4B& colour);
    /// Turns by 30 degrees for every whole 0.08 seconds gathered.
    void update(float dt) override;

    engine::Sprite* getProgressSprite() const { return progressSprite; }
    float getElapsed() const { return elapsed; }

private:
    engine::Sprite* progressSprite = nullptr;
    float elapsed = 0.f;
};
