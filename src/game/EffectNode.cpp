// EffectNode: the fading trail picture.
#include "game/EffectNode.h"

#include "engine/scene/Sprite.h"

void EffectNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    ObjectNode::draw(renderer, transform, opacity);
}

bool EffectNode::node() {
    return ObjectNode::node();
}

void EffectNode::setTextureName(const std::string& name) {
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("idle", makeMotion({{name, 0.f, 0.f}}));
    adoptAnimationInfo(info);
    setMotionEntry("idle", false);
    remainingPlays = 0;
    playLimit = -1;
    isPlaying = true;
}

void EffectNode::restart() {
    // Age and flag go back together: with the old age kept, the next updateNode would expire the
    // trail again. The position is not set here.
    lifeTime = 0.f;
    isExpired = false;
    setMotionEntry("idle", true);
}

void EffectNode::updateNode(float dt) {
    ObjectNode::updateNode(dt);
    const float t = lifeTime;
    if (sprite) {
        // Past one second the fade would go negative, which no byte can hold.
        const float alpha = (1.f - t) * 255.f;
        // Halfway, at t = 0.5, alpha is 127.5, stored as 127, and the scale below is 0.75.
        sprite->setOpacity(alpha > 0.f ? static_cast<uint8_t>(alpha) : 0);
        sprite->setScale(1.f - t * 0.5f);
    }
    if (t > 1.f) isExpired = true;
    // Scaled by dt, so a 0.1 s step sinks the picture 60 px.
    setPosition(getPositionX(), getPositionY() - kSinkSpeed * dt);
}
