// ProgressCircleNode: stepped rotation driven by the engine's per-frame update.
#include "KZEngine/ProgressCircleNode.h"

#include <cmath>

#include "engine/scene/Sprite.h"

// Shows one picture and turns it in fixed steps. Initialisation adds the sprite and schedules the
// per-frame update, which gathers frame time in elapsed and spends it step by step.
ProgressCircleNode* ProgressCircleNode::create() {
    return nullptr;
}

ProgressCircleNode* ProgressCircleNode::create(const std::string& image, const engine::Color4B& colour) {
    auto* node = new ProgressCircleNode();
    node->initWithProgressImage(image, colour);
    node->autorelease();
    return node;
}

bool ProgressCircleNode::initWithProgressImage(const std::string& image, const engine::Color4B&) {
    progressSprite = engine::Sprite::create(image);
    progressSprite->setPosition(0.f, 0.f);
    addChild(progressSprite);
    scheduleUpdate();
    return true;
}

void ProgressCircleNode::update(float dt) {
    elapsed += dt;
    // A loop, so a long frame catches up: 0.2 seconds from zero makes two steps, 60 degrees, and
    // leaves about 0.04.
    while (elapsed > 0.08f) {
        elapsed -= 0.08f;
        if (progressSprite)
            progressSprite->setRotation(std::fmod(progressSprite->getRotation() + 30.f, 360.f));
    }
}
