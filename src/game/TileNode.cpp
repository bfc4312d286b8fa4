// TileNode: platform pictures and the bounce, shake and fall.
#include "game/TileNode.h"

#include <cstdlib>

#include "KZEngine/SoundManager.h"
#include "engine/scene/Sprite.h"

namespace {

// Each jitter lies in [-2, 2) px: 2 * (2r - 1) with r = lrand48() / 2^31.
float shakeJitter() {
    const float r = static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
    return 2.f * (2.f * r - 1.f);
}

}  // namespace

bool TileNode::node() {
    return ObjectNode::node();
}

// Must run before the rock can show or break, because this is where the "idle" motion gets its
// pictures and where isBreakable is set.
void TileNode::setTileType(int type) {
    tileType = type;
    // TILE_NONE is stored, but the pictures and the animation info stay as they were.
    if (type == TILE_NONE) return;

    std::vector<stMotionFrameRow> frames;
    switch (type) {
        case TILE_ROCK_256:
            frames = {{"test/img_pan_rock_4.png", 0.f, 1.0f}};
            break;
        case TILE_ROCK_192:
            frames = {{"test/img_pan_rock_3.png", 0.f, 1.0f}};
            break;
        case TILE_ROCK_128:
            frames = {{"test/img_pan_rock_2.png", 0.f, 1.0f}};
            break;
        case TILE_ROCK_64:
            frames = {{"test/img_pan_rock_1.png", 0.f, 1.0f}};
            break;
        case TILE_ROCK_BREAKING:
            // Each picture starts when the one before it ends, so the crumbling takes 1.05 s. With
            // the default timers the shake and the fall last 0.6 s each, 1.2 s together, which
            // leaves time for the last picture.
            frames = {{"test/img_pan_rock_brok_1.png", 0.f, 0.3f},
                      {"test/img_pan_rock_brok_2.png", 0.3f, 0.6f},
                      {"test/img_pan_rock_brok_3.png", 0.6f, 0.75f},
                      {"test/img_pan_rock_brok_4.png", 0.75f, 0.9f},
                      {"test/img_pan_rock_brok_5.png", 0.9f, 1.05f}};
            isBreakable = true;
            break;
        case TILE_FLOOR:
            frames = {{"test/img_pan_rock_badag.png", 0.f, 0.f}};
            break;
        default:
            break;  // an unknown type gets an empty motion: it shows nothing
    }
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("idle", makeMotion(frames));
    adoptAnimationInfo(info);
    // isPlaying stays false: the first picture shows until the rock breaks.
    setMotionEntry("idle", false);
}

void TileNode::setHit(bool) {
    // The floor keeps hitState 0 here, so it neither sinks nor breaks, and hitEvent stays false
    // for it.
    if (tileType == TILE_FLOOR) return;
    hitState = 1;
}

bool TileNode::hitEvent() {
    return hitState != 0;
}

void TileNode::hitActionEnd(engine::Node*) {}

void TileNode::destoryEvent() {
    if (getPositionY() < kExpiryY) isExpired = true;
}

// A plain rock goes through states 1, 2 and back to 0; a breakable one goes 1, 2, 3, 4 and
// expires. One call handles one state, so a phase that ends in this frame hands over to the next
// one in the following call.
void TileNode::updateNode(float dt) {
    ObjectNode::updateNode(dt);
    switch (hitState) {
        case 1:
        case 2: {
            float step = kBounceSpeed * dt;
            const bool sinking = hitState == 1;
            bool phaseDone = false;
            // The last step is cut so that a sink started from rest covers 30 px and the rise
            // gives the same 30 px back. With dt 0.016 a step is 4.8 px: six steps make 28.8, and
            // the seventh is cut from 4.8 to 1.2.
            if (hitOffset + step >= kBounceDepth) {
                step = kBounceDepth - hitOffset;
                hitOffset = 0.f;
                phaseDone = true;
            } else {
                hitOffset += step;
            }
            setPosition(getPositionX(), getPositionY() + (sinking ? -step : step));
            if (!phaseDone) break;
            if (sinking) {
                hitState = 2;
            } else if (isBreakable) {
                hitState = 3;
                // The shake places the sprite relative to this spot, so it has to be saved before
                // the first jitter.
                if (sprite) spritePosition = sprite->getPosition();
                remainingPlays = 1;
                playLimit = 1;
                isPlaying = true;
            } else {
                hitState = 0;
                // hitState is cleared before the hook runs, so an override already sees the
                // platform at rest and a new hit started there is not overwritten.
                hitActionEnd(this);
            }
            break;
        }
        case 3:
            shakeTime -= dt;
            if (shakeTime <= 0.f) {
                if (sprite) sprite->setPosition(spritePosition);
                hitState = 4;
                SoundManager::getInstance()->playEffect("sound/stone_01.wav");
            } else if (sprite) {
                const float jx = shakeJitter();
                const float jy = shakeJitter();
                // The jitter is added to the saved position and not to the current one, so the
                // offsets do not add up and the picture stays within 2 px on each axis.
                sprite->setPosition(spritePosition.x + jx, spritePosition.y + jy);
            }
            break;
        case 4:
            fallTime -= dt;
            // With the default 0.6 s at 300 px/s the rock drops at most about 180 px before it
            // expires; the check below can expire it sooner.
            if (fallTime <= 0.f) {
                isExpired = true;
            } else {
                setPosition(getPositionX(), getPositionY() - kFallSpeed * dt);
            }
            break;
        default:
            break;
    }
    destoryEvent();
}
