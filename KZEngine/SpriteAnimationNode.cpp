// SpriteAnimationNode: the flip-book timing step.
#include "KZEngine/SpriteAnimationNode.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

// Plays timed frames on a child sprite. setMotionEntry only records a name; the next stateUpdate
// looks it up, copies the entry's windows into _motion and restarts the clock. Each later step
// adds dt while playing, wraps at the end of a pass, finds the window holding elapsedTime and
// calls applyFrame when frameDirty is set. _motion runs parallel to currentEntry->frames, so one
// index serves both.
SpriteAnimationNode::~SpriteAnimationNode() {
    forgetMotion();
    if (ownsAnimationInfo) delete animationInfo;
}

void SpriteAnimationNode::forgetMotion() {
    // Gives back the reference applyFrame took on each picture it loaded.
    for (ResolvedFrame& f : _motion)
        if (f.picture) f.picture->release();
    _motion.clear();
    _shownStart = 1.f;  // an empty window until a frame is shown
    _shownEnd = 0.f;
}

void SpriteAnimationNode::resolveMotion() {
    forgetMotion();
    if (!currentEntry) return;
    for (const stAnimationMotionFrame* f : currentEntry->frames)
        _motion.push_back({f->startTime, f->endTime, f->frameKind, nullptr});
    // Taking the last end time as the pass length relies on frames being in time order.
    _passLength = _motion.empty() ? 0.f : _motion.back().endTime;
}

SpriteAnimationNode* SpriteAnimationNode::create() {
    auto* n = new SpriteAnimationNode();
    n->node();
    n->autorelease();
    return n;
}

void SpriteAnimationNode::setContentSize(const engine::Size& size) {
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
    // Repeating the current name must not restart the motion from its first frame.
    if (name == motionName && !force) return;
    motionName = name;
    motionChanged = true;
}

void SpriteAnimationNode::stateUpdate(float dt) {
    if (motionChanged) {
        // A name the set does not hold leaves no entry: the sprite keeps its last picture.
        currentEntry = animationInfo ? animationInfo->find(motionName) : nullptr;
        resolveMotion();
        elapsedTime = 0.f;
        frameIndex = 0;
        motionChanged = false;
        // Frame 0 is already the index, so the scan alone would not see a change to apply.
        frameDirty = true;
    }
    if (!currentEntry) return;
    if (isPlaying) elapsedTime += dt;
    // Most steps stay inside the shown frame's window: the scan below would stop at it at once.
    if (!frameDirty && elapsedTime <= _passLength && _shownStart <= elapsedTime && elapsedTime <= _shownEnd)
        return;

    const std::size_t count = _motion.size();
    if (count != 0) {
        const float length = _passLength;
        if (elapsedTime > length) {
            // With playLimit at -1 the count is left untouched and the motion loops; with a
            // positive limit and remainingPlays at 1, the first overrun stops it.
            if (playLimit > 0 && --remainingPlays <= 0) {
                isPlaying = false;
                return;
            }
            // Keeps the overshoot so loops do not drift: 0.41 in a 0.4 pass continues at 0.01.
            elapsedTime -= length;
            frameIndex = 0;
            frameDirty = true;
        }
        // Time only grows within a pass, so earlier frames need no look. On a shared boundary the
        // current frame wins.
        for (unsigned i = frameIndex; i < count; ++i) {
            const ResolvedFrame& f = _motion[i];
            if (f.startTime <= elapsedTime && elapsedTime <= f.endTime) {
                if (i != frameIndex) frameDirty = true;
                frameIndex = i;
                break;
            }
        }
    }
    if (frameIndex < count) {
        _shownStart = _motion[frameIndex].startTime;
        _shownEnd = _motion[frameIndex].endTime;
    }
    if (frameDirty) {
        if (frameIndex < count) applyFrame(frameIndex);
        frameDirty = false;
    }
}

void SpriteAnimationNode::stateApply() {}

void SpriteAnimationNode::applyFrame(unsigned index) {
    if (!sprite) return;
    ResolvedFrame& shown = _motion[index];
    if (shown.frameKind == 1) {
        if (!shown.picture) {
            // A missing file is asked for again next time, as the cache would be.
            shown.picture =
                engine::TextureCache::getInstance()->addImage(currentEntry->frames[index]->pictureName);
            // Keeps the picture alive for this node until forgetMotion.
            if (shown.picture) shown.picture->retain();
        }
        if (shown.picture) sprite->setTexture(shown.picture);
    } else if (shown.frameKind == 2) {
        sprite->setSpriteFrame(currentEntry->frames[index]->pictureName);
    }
}
