// MonsterNode: monster motions, walking, wandering and the death fall.
#include "game/MonsterNode.h"

#include <limits>
#include <random>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/SoundManager.h"
#include "engine/scene/Sprite.h"
#include "game/TileNode.h"

namespace {

// Types other than the slime and the ball use the first prefix. Picture numbers start at 1 while
// the windows start at 0, so one loop lasts 0.8 s, or 0.28 s for the ball.
std::vector<stMotionFrameRow> idleFrames(int type) {
    const char* prefix = "test/char/monster/mod_bist_run_";
    const char* suffix = ".png";
    float frameTime = 0.2f;
    if (type == MONSTER_SLIME) {
        prefix = "test/char/monster/mob_slime_idle_0";
    } else if (type == MONSTER_BALL) {
        prefix = "test/char/monster/mob_energy_idle_def_0";
        frameTime = 0.07f;
    }
    std::vector<stMotionFrameRow> rows;
    rows.reserve(4);
    for (int i = 0; i < 4; ++i)
        rows.push_back({prefix + std::to_string(i + 1) + suffix, frameTime * static_cast<float>(i),
                        frameTime * static_cast<float>(i + 1)});
    return rows;
}

// The death burst runs out and back through the same four pictures.
const std::vector<stMotionFrameRow>& dieFrames() {
    // The seven windows add up to 0.7 s. At kFallSpeed a killed monster drops about 420 px in that
    // time before updateNode expires it.
    static const std::vector<stMotionFrameRow> rows = {
        {"test/effect/eft_ball_dmg_01.png", 0.f, 0.1f},  {"test/effect/eft_ball_dmg_02.png", 0.1f, 0.2f},
        {"test/effect/eft_ball_dmg_03.png", 0.2f, 0.3f}, {"test/effect/eft_ball_dmg_04.png", 0.3f, 0.4f},
        {"test/effect/eft_ball_dmg_03.png", 0.4f, 0.5f}, {"test/effect/eft_ball_dmg_02.png", 0.5f, 0.6f},
        {"test/effect/eft_ball_dmg_01.png", 0.6f, 0.7f},
    };
    return rows;
}

}  // namespace

void MonsterNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                       uint8_t opacity) {
    ObjectNode::draw(renderer, transform, opacity);
}

bool MonsterNode::node() {
    return ObjectNode::node();
}

void MonsterNode::setMonsterType(int type) {
    monsterType = type;
    auto* info = new stSpriteAnimationInfo();
    info->addAnimationMotionEntry("idle", makeMotion(idleFrames(type)));
    info->addAnimationMotionEntry("die", makeMotion(dieFrames()));
    // The monster owns this set, so a second call with another type deletes the one built before.
    adoptAnimationInfo(info);
    setMotionEntry("idle", false);
    isPlaying = true;
}

void MonsterNode::actiondle() {
    isKilled = true;
    setMotionEntry("die", true);
    remainingPlays = 1;
    playLimit = 1;
    isPlaying = true;
    // Both ends of the link are cleared. The platform must not keep a pointer to a dying monster,
    // and a null platform sends updateNode into its falling branch.
    if (platform) {
        platform->monster = nullptr;
        platform = nullptr;
    }
    SoundManager::getInstance()->playEffect("sound/enemy_death.wav");
}

float MonsterNode::randomWanderTime() {
    std::mt19937 generator(kzRandomDeviceValue());
    const double u = std::generate_canonical<double, std::numeric_limits<double>::digits>(generator);
    // The random value lies in [0, 1), so 0 gives 0.5 s and 0.5 gives 1.25 s.
    return static_cast<float>(0.5 + 1.5 * u);
}

// Needs a non-null platform. It changes only walkOffset and the flip; updateNode turns the offset
// into a position afterwards, so the edge tests see where the previous step left the monster.
void MonsterNode::walk(float speed, float dt) {
    const float ownX = getPositionX();
    const float ownWidth = getContentSize().width;
    const float platformX = platform->getPositionX();
    const float platformWidth = platform->getContentSize().width;
    const bool walkingRight = sprite && sprite->isFlippedX();
    if (!walkingRight) {
        walkOffset -= speed * dt;
        // Each direction tests only the edge ahead of it, so a monster that overshoots an edge
        // turns once and does not flip back on the next step. On a platform at x 200 and 192 wide,
        // a monster 60 wide turns left once its x reaches 332.
        if (platformX >= ownX && sprite) sprite->setFlippedX(true);
    } else {
        walkOffset += speed * dt;
        if (platformX + platformWidth <= ownX + ownWidth && sprite) sprite->setFlippedX(false);
    }
}

void MonsterNode::updateNode(float dt) {
    ObjectNode::updateNode(dt);
    // Taken before any movement, so it holds the position the last step ended on.
    previousPosition = getPosition();

    if (platform) {
        if (monsterType == MONSTER_BIST) {
            walk(kWalkerSpeed, dt);
        } else if (monsterType == MONSTER_SLIME && canWander) {
            // With the default wanderTime of 0 and isWalking false, the first step draws a time
            // and starts the slime walking; after that, walks and pauses alternate.
            wanderTime -= dt;
            if (isWalking) walk(kSlimeSpeed, dt);
            if (wanderTime <= 0.f) {
                wanderTime = randomWanderTime();
                isWalking = !isWalking;
            }
        }
        const engine::Vec2& p = platform->getPosition();
        const engine::Size& ps = platform->getContentSize();
        // The position is rebuilt from the platform each step, so a moving platform carries its
        // monster along. For a platform at x 100 and 256 wide, a monster 60 wide stands at 198
        // plus walkOffset.
        setPosition(p.x + ps.width * 0.5f - getContentSize().width * 0.5f + walkOffset, p.y + ps.height);
    } else if (!(monsterType == MONSTER_BALL && !isKilled)) {
        setPosition(getPositionX(), getPositionY() - kFallSpeed * dt);
    }

    if (getPositionY() < kExpiryY) isExpired = true;
    // The motion name is checked too, because isPlaying describes whichever motion is current.
    if (motionName == "die" && !isPlaying) isExpired = true;
}
