// SpriteAnimationNode: the flip-book timing step.
#include "KZEngine/SpriteAnimationNode.h"

#include "engine/scene/Sprite.h"

SpriteAnimationNode::~SpriteAnimationNode() {
    // currentEntry points into this set, so it needs no deletion of its own. A set that is not
    // owned must outlive the node's updates.
    if (ownsAnimationInfo) delete animationInfo;
}

SpriteAnimationNode* SpriteAnimationNode::create() {
    auto* n = new SpriteAnimationNode();
    n->node();
    n->autorelease();
    return n;
}

void SpriteAnimationNode::setContentSize(const engine::Size& size) {
    // Keeps the picture in the middle of the node: a size of 100 by 60 puts it at (50, 30). The
    // sprite is null until node() has run.
    if (sprite) sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
    engine::Node::setContentSize(size);
}

void SpriteAnimationNode::update(float dt) {
    stateUpdate(dt);
    stateApply();
}

bool SpriteAnimationNode::node() {
    sprite = engine::Sprite::create();
    addChild(sprite);
    return true;
}

void SpriteAnimationNode::updateNode(float dt) {
    stateUpdate(dt);
    stateApply();
}

void SpriteAnimationNode::setMotionEntry(const std::string& name, bool force) {
    // Asking again for the current motion does not restart it, so callers may repeat the request
    // each frame; force restarts it. The switch itself waits for the next stateUpdate.
    if (name == motionName && !force) return;
    motionName = name;
    motionChanged = true;
}

void SpriteAnimationNode::stateUpdate(float dt) {
    if (motionChanged) {
        // A name the set does not hold leaves no entry: the sprite keeps its last picture.
        currentEntry = animationInfo ? animationInfo->find(motionName) : nullptr;
        elapsedTime = 0.f;
        frameIndex = 0;
        motionChanged = false;
        frameDirty = true;
    }
    if (!currentEntry) return;
    // Only the clock depends on isPlaying, so a motion chosen while stopped still shows its first
    // picture.
    if (isPlaying) elapsedTime += dt;

    const auto& frames = currentEntry->frames;
    if (!frames.empty()) {
        const float length = frames.back()->endTime;
        if (elapsedTime > length) {
            // A playLimit of 0 or less repeats without end. With 2 plays remaining, the first
            // overrun leaves 1 and wraps, and the second reaches 0 and stops on the picture then
            // shown.
            if (playLimit > 0 && --remainingPlays <= 0) {
                isPlaying = false;
                return;
            }
            // Keeps the overshoot so that loops stay in time: with a length of 1.0, 1.05 becomes
            // 0.05.
            elapsedTime -= length;
            frameIndex = 0;
            frameDirty = true;
        }
        // The search only goes forward from the current frame, which is why wrapping resets
        // frameIndex. Both window ends count, so with windows 0 to 0.1 and 0.1 to 0.2 the first
        // frame still holds at exactly 0.1. A time in no window keeps the current frame.
        for (unsigned i = frameIndex; i < frames.size(); ++i) {
            const stAnimationMotionFrame* f = frames[i];
            if (f->startTime <= elapsedTime && elapsedTime <= f->endTime) {
                if (i != frameIndex) frameDirty = true;
                frameIndex = i;
                break;
            }
        }
    }
    if (frameDirty) {
        // The check covers a motion without frames, where index 0 is already out of range.
        if (frameIndex < frames.size()) applyFrame(*frames[frameIndex]);
        frameDirty = false;
    }
}

void SpriteAnimationNode::applyFrame(const stAnimationMotionFrame& frame) {
    if (!sprite) return;
    if (frame.frameKind == 1) {
        sprite->setTexture(frame.pictureName);
    } else if (frame.frameKind == 2) {
        sprite->setSpriteFrame(frame.pictureName);
    }
}
