// ObjectNode: actor base step and motion-table helpers.
#include "game/ObjectNode.h"

void ObjectNode::setPosition(const engine::Vec2& position) {
    SpriteAnimationNode::setPosition(position);
}

void ObjectNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    SpriteAnimationNode::draw(renderer, transform, opacity);
}

void ObjectNode::update(float dt) {
    stateUpdate(dt);
    stateApply();
}

bool ObjectNode::node() {
    const bool ok = SpriteAnimationNode::node();
    // If the base node cannot be set up, the flags are left as they were and the caller gets
    // false.
    if (ok) {
        onCollsionFlag(COLLISION_FLAG_2);
        onCollsionFlag(COLLISION_FLAG_2);
        onCollsionFlag(COLLISION_FLAG_1);
    }
    return ok;
}

// Does the same animation step as update and then adds the clock, so driving an actor through both
// in one frame would advance its animation twice.
void ObjectNode::updateNode(float dt) {
    stateUpdate(dt);
    stateApply();
    lifeTime += dt;
}

// Each call allocates a new entry, which the callers pass on to a motion set with
// addAnimationMotionEntry.
stAnimationMotionEntry* ObjectNode::makeMotion(const std::vector<stMotionFrameRow>& rows) {
    auto* entry = new stAnimationMotionEntry();
    for (const stMotionFrameRow& row : rows)
        entry->addAnimationMotionFrame(
            new stAnimationMotionFrame(1, row.picture, row.startTime, row.endTime));
    return entry;
}

// With first 1, count 4 and 0.1 s, the pictures are numbered 1 to 4 and the third is shown from
// 0.2 s to 0.3 s. A count of 0 gives an entry without frames.
stAnimationMotionEntry* ObjectNode::makeNumberedMotion(const std::string& prefix, int first, int count,
                                                       const std::string& suffix, float frameTime) {
    auto* entry = new stAnimationMotionEntry();
    for (int i = 0; i < count; ++i) {
        // Times from the index, not by summing, so a long motion's windows stay exact.
        const float start = frameTime * static_cast<float>(i);
        const float end = frameTime * static_cast<float>(i + 1);
        entry->addAnimationMotionFrame(
            new stAnimationMotionFrame(1, prefix + std::to_string(first + i) + suffix, start, end));
    }
    return entry;
}

void ObjectNode::adoptAnimationInfo(stSpriteAnimationInfo* info) {
    // Passing the set already in use must not delete it, and a borrowed set, such as the coins'
    // shared one, is left to its owner.
    if (ownsAnimationInfo && animationInfo != info) delete animationInfo;
    animationInfo = info;
    ownsAnimationInfo = true;
    // The cached pointer led into the old set and would dangle once that set is deleted.
    currentEntry = nullptr;
    // The old entries are gone: the next step must look the motion up again.
    motionChanged = true;
}
