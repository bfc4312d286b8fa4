// SpriteAnimationNode: the flip-book timing step.
#include "KZEngine/SpriteAnimationNode.h"

#include <algorithm>

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

SpriteAnimationNode::~SpriteAnimationNode() {
    forgetMotion();
    if (ownsAnimationInfo) delete animationInfo;
}

void SpriteAnimationNode::forgetMotion() {
    for (ResolvedFrame& f : _motion)
        if (f.picture) f.picture->release();
    _motion.clear();
}

void SpriteAnimationNode::resolveMotion() {
    forgetMotion();
    _motionEntry = currentEntry;
    if (!currentEntry) return;
    reserveMotion();
    for (const stAnimationMotionFrame* f : currentEntry->frames)
        _motion.push_back({f->startTime, f->endTime, nullptr});
    _passLength = _motion.empty() ? 0.f : _motion.back().endTime;
    _framesInOrder = std::is_sorted(
        _motion.begin(), _motion.end(),
        [](const ResolvedFrame& a, const ResolvedFrame& b) { return a.startTime < b.startTime; });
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
    if (name == motionName && !force) return;
    motionName = name;
    motionChanged = true;
    reserveMotion();
}

void SpriteAnimationNode::reserveMotion() {
    // Once, as a motion is first chosen or shown: room for the set's longest motion, so a later,
    // longer one (a coin's sparkle) does not grow it mid-run.
    if (_motion.capacity() == 0 && animationInfo) _motion.reserve(animationInfo->longestMotion());
}

void SpriteAnimationNode::settle() {
    const unsigned count = static_cast<unsigned>(_motion.size());
    if (currentEntry && frameIndex < count && isPlaying && !frameDirty && _framesInOrder) {
        _shownUntil = std::min(_motion[frameIndex].endTime, _passLength);
        settleNext(count);
    } else {
        _shownUntil = _nextFrom = _nextUntil = kNoTime;
        _nextPicture = nullptr;
    }
    _settledTime = elapsedTime > _passLength ? kNoTime : elapsedTime;
    _settled = ownerState();
}

void SpriteAnimationNode::settleNext(unsigned count) {
    _nextIndex = frameIndex + 1 < count ? frameIndex + 1 : 0;
    const ResolvedFrame& next = _motion[_nextIndex];
    _nextFrom = next.startTime;
    _nextUntil = std::min(next.endTime, _passLength);
    _nextPicture = next.picture;
}

void SpriteAnimationNode::stepThroughChange(float dt) {
    const bool settledBefore = settled();
    if (settledBefore & !isPlaying & (elapsedTime == _settledTime)) return;
    // The time left the shown frame's window: most often into the next frame's, or past the
    // pass into the first frame's, which is where the scan would stop. (Windows are there only
    // while the motion plays, so the time moves by dt.)
    const float t = elapsedTime + dt;
    const bool wraps = t > _passLength;
    const float u = wraps ? t - _passLength : t;
    if (settledBefore & (wraps == (_nextIndex == 0)) & (!wraps | (playLimit <= 0)) & (_nextFrom <= u) &
        (u <= _nextUntil)) {
        elapsedTime = u;
        frameIndex = _nextIndex;
        if (_nextPicture && sprite)
            sprite->setTexture(_nextPicture);
        else
            applyFrame(frameIndex);
        // What settle() would leave, reading only the frame after the one now shown.
        _shownUntil = _nextUntil;
        settleNext(static_cast<unsigned>(_motion.size()));
        _settledTime = u;
        _settled = ownerState();
        return;
    }
    fullStep(dt);
}

void SpriteAnimationNode::fullStep(float dt) {
    if (motionChanged) {
        // A name the set does not hold leaves no entry: the sprite keeps its last picture.
        currentEntry = animationInfo ? animationInfo->find(motionName) : nullptr;
        resolveMotion();
        elapsedTime = 0.f;
        frameIndex = 0;
        motionChanged = false;
        frameDirty = true;
    }
    if (currentEntry != _motionEntry) resolveMotion();  // an owner assigned another entry
    if (!currentEntry) {
        settle();
        return;
    }
    // Worked on in locals: the frame windows are floats the compiler could not keep apart
    // from the fields.
    float t = isPlaying ? elapsedTime + dt : elapsedTime;
    unsigned index = frameIndex;
    bool dirty = frameDirty;
    const unsigned count = static_cast<unsigned>(_motion.size());
    if (count != 0) {
        if (t > _passLength) {
            if (playLimit > 0 && --remainingPlays <= 0) {
                isPlaying = false;
                elapsedTime = t;
                settle();
                return;
            }
            t -= _passLength;
            index = 0;
            dirty = true;
        }
        for (unsigned i = index; i < count; ++i) {
            const ResolvedFrame& f = _motion[i];
            if (f.startTime <= t && t <= f.endTime) {
                dirty |= i != index;
                index = i;
                break;
            }
        }
    }
    elapsedTime = t;
    frameIndex = index;
    frameDirty = false;
    if (dirty && index < count) applyFrame(index);
    settle();
}

void SpriteAnimationNode::applyFrame(unsigned index) {
    if (!sprite) return;
    ResolvedFrame& shown = _motion[index];
    if (!shown.picture) {
        const stAnimationMotionFrame& frame = *currentEntry->frames[index];
        if (frame.frameKind == 2) {
            sprite->setSpriteFrame(frame.pictureName);
            return;
        }
        if (frame.frameKind != 1) return;
        // A missing file is asked for again next time, as the cache would be.
        shown.picture = engine::TextureCache::getInstance()->addImage(frame.pictureName);
        if (!shown.picture) return;
        shown.picture->retain();
    }
    sprite->setTexture(shown.picture);
}
