// MonsterNode: pacing a platform, wandering, riding a bounce, the ball, the death burst and fall.
#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/MonsterNode.h"
#include "game/TileNode.h"

namespace actors {
namespace {

// One frame at 60 per second. Time tolerances below are given in multiples of it, because a turn
// or an expiry can only show at a frame boundary.
constexpr float kDt = 1.f / 60.f;

// Builds platforms and monsters linked as in play. A test steps the monster, and the platform too
// when that moves, and compares the result with distances worked out from their sizes and speeds.
class MonsterTest : public ActorTest {
protected:
    // The tile type stays the same for all widths. What the monsters pace and centre on is the
    // content size given here, so a test may choose a width such as 40.
    TileNode* platform(float width, engine::Vec2 at = {100, 300}) {
        TileNode* t = make<TileNode>({width, kTileHeight}, at);
        t->setTileType(TILE_ROCK_256);
        return t;
    }
    // Placed the way the world places one: centred on the point, linked both ways.
    MonsterNode* monster(int type, TileNode* on, engine::Vec2 at = {0, 0}) {
        // make() is not used, because the type is set before the monster is sized and its size
        // comes from that type.
        auto* m = new MonsterNode();
        m->node();
        m->setMonsterType(type);
        m->autorelease();
        const engine::Size size = monsterContentSize(type);
        m->setContentSize(size);
        if (on)
            at = {on->getPositionX() + on->getContentSize().width * 0.5f, on->getPositionY() + kTileHeight};
        // Positions are lower left corners, so half the width is taken off to centre it. On a 256
        // platform at x = 100 the middle is 228, and a 50 px wide walker starts at 203.
        m->setPosition(at.x - size.width * 0.5f, at.y);
        world->addChild(m);
        if (on) {
            // Both directions are set by hand, since either node may look for the other. Without
            // the platform link a slime would fall.
            m->platform = on;
            on->monster = m;
        }
        return m;
    }
};

TEST_F(MonsterTest, WalkerPacesA256PlatformTurningAtBothEdges) {
    TileNode* p = platform(256);
    MonsterNode* m = monster(MONSTER_BIST, p);
    EXPECT_FALSE(m->sprite->isFlippedX());  // walks left first

    // About 1.67 px, the distance walked in one frame.
    const float step = 100.f * kDt;
    // The 103 px are (256 - 50) / 2, the room on each side of a centred walker. The limit of 5 s
    // ends the loop if the walker does not turn.
    float t = 0.f;
    while (!m->sprite->isFlippedX() && t < 5.f) m->updateNode(kDt), t += kDt;
    // From the centre to the left edge is 103 px at 100 px/s; the turn is seen from the
    // position before the frame's step, so it comes up to two steps late.
    EXPECT_GE(t, 1.03f - kDt);
    EXPECT_LE(t, 1.03f + 3 * kDt);
    EXPECT_LE(m->getPositionX(), p->getPositionX());
    // The walker may overshoot the edge by up to two steps, about 3.3 px, because the turn is
    // decided from where it stood before moving.
    EXPECT_GE(m->getPositionX(), p->getPositionX() - 2 * step - 1e-3f);
    EXPECT_EQ(m->getPositionY(), 300.f + kTileHeight);

    float back = 0.f;
    while (m->sprite->isFlippedX() && back < 5.f) m->updateNode(kDt), back += kDt;
    // Edge to edge is 206 px of offset, walked at 100 px/s.
    EXPECT_GE(back, 2.06f - kDt);
    EXPECT_LE(back, 2.06f + 5 * kDt);
    // Its right side has met the platform's right side.
    const float right = m->getPositionX() + 50.f;
    EXPECT_GE(right, p->getPositionX() + 256.f);
    EXPECT_LE(right, p->getPositionX() + 256.f + 2 * step + 1e-3f);
}

// The walker is 50 px wide on a 40 px platform, so it is past both edges wherever it stands, and
// each update sends it the other way.
TEST_F(MonsterTest, WalkerOnANarrowPlatformTurnsEveryFrame) {
    TileNode* p = platform(40);
    MonsterNode* m = monster(MONSTER_BIST, p);
    // This update comes before the first comparison, so that the loop starts from a walker already
    // settled on its platform.
    m->updateNode(kDt);  // placed on the platform
    bool flipped = m->sprite->isFlippedX();
    for (int i = 0; i < 10; ++i) {
        m->updateNode(kDt);
        EXPECT_NE(m->sprite->isFlippedX(), flipped) << "frame " << i;
        flipped = m->sprite->isFlippedX();
        // The steps left and right cancel out: the offset has to stay within two steps of the
        // centre and not creep off the platform.
        EXPECT_NEAR(m->walkOffset, 0.f, 2 * 100.f * kDt);
    }
}

TEST_F(MonsterTest, MonsterRidesItsPlatformsBounce) {
    TileNode* p = platform(128);
    MonsterNode* m = monster(MONSTER_SLIME, p);
    // Starts the platform's dip, which has taken it 15 px down after three frames.
    p->setHit(true);
    for (int i = 0; i < 3; ++i) {
        // The platform moves first, so that the monster follows this frame's height. In the other
        // order the monster would trail its platform by a frame.
        p->updateNode(kDt);
        m->updateNode(kDt);
    }
    EXPECT_NEAR(m->getPositionY(), p->getPositionY() + kTileHeight, 1e-4f);
    EXPECT_NEAR(m->getPositionY(), 300.f - 15.f + kTileHeight, 1e-3f);
    // A slime that may not wander stays centred.
    EXPECT_EQ(m->walkOffset, 0.f);
    // The platform's left side plus half its 128 px, less half of the slime's 60 px: 134.
    EXPECT_EQ(m->getPositionX(), 100.f + 64.f - 30.f);
}

TEST_F(MonsterTest, WanderingSlimeAlternatesWalksAndPausesOfHalfToTwoSeconds) {
    // A fixed seed makes the drawn durations, and so the whole walk, the same on each run.
    kzSeedRandomSources(1234);
    TileNode* p = platform(256);
    MonsterNode* m = monster(MONSTER_SLIME, p);
    m->canWander = true;
    m->updateNode(kDt);
    // The first step draws a duration and starts walking.
    EXPECT_TRUE(m->isWalking);
    EXPECT_GE(m->wanderTime, 0.5f);
    EXPECT_LE(m->wanderTime, 2.0f);

    int toggles = 0;
    bool walking = m->isWalking;
    float offset = m->walkOffset;
    for (int i = 0; i < 600; ++i) {
        // Read before the update, because a frame moves by the state it began with and may change
        // that state only afterwards. Comparing with the new state would fail on the frames that
        // switch.
        const bool walkingBefore = m->isWalking;
        m->updateNode(kDt);
        const float moved = std::fabs(m->walkOffset - offset);
        offset = m->walkOffset;
        // A walking frame covers 50 / 60, about 0.83 px, in either direction, hence the absolute
        // value; a pausing frame covers nothing.
        EXPECT_NEAR(moved, walkingBefore ? 50.f * kDt : 0.f, 1e-4f) << "frame " << i;
        if (m->isWalking != walking) {
            ++toggles;
            walking = m->isWalking;
            // Each switch draws a new duration, so the time left right after it has to lie in the
            // full range again.
            EXPECT_GE(m->wanderTime, 0.5f);
            EXPECT_LE(m->wanderTime, 2.0f);
        }
    }
    // The longest phase is 2 s, so 600 frames hold at least four switches even if the longest
    // duration is drawn each time.
    EXPECT_GE(toggles, 4);  // 10 s of 0.5-2 s phases
}

// Setting the same seed again has to restart the sequence from its first number, so the second
// series is compared for exact equality, not nearness.
TEST_F(MonsterTest, WanderTimesAreReproducibleUnderTheSeedSeam) {
    kzSeedRandomSources(99);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(MonsterNode::randomWanderTime());
    kzSeedRandomSources(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(MonsterNode::randomWanderTime(), first[i]);
    for (float v : first) {
        EXPECT_GE(v, 0.5f);
        EXPECT_LE(v, 2.0f);
    }
}

TEST_F(MonsterTest, KilledWalkerUnlinksFallsAndExpiresWhenItsBurstEnds) {
    TileNode* p = platform(256, {100, 600});
    MonsterNode* m = monster(MONSTER_BIST, p);
    m->updateNode(kDt);
    // Both links are cleared at once, not at the next update, so neither the platform nor the
    // monster is left pointing at the other.
    m->actiondle();
    EXPECT_TRUE(m->isKilled);
    EXPECT_EQ(m->platform, nullptr);
    EXPECT_EQ(p->monster, nullptr);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/enemy_death.wav"});

    const float y0 = m->getPositionY();
    int frames = 0;
    while (!m->isExpired && frames < 200) m->updateNode(kDt), ++frames;
    // The burst lasts 0.7 s, about 42 frames. In that time the walker drops about 420 px from
    // above 600, so it is still well over -200 and the burst is what expires it.
    EXPECT_NEAR(frames * kDt, 0.7f, 2 * kDt);
    EXPECT_NEAR(y0 - m->getPositionY(), 600.f * frames * kDt, 1e-2f);
    EXPECT_EQ(m->motionName, "die");
}

TEST_F(MonsterTest, KilledMonsterBelowTheScreenExpiresBeforeItsBurstEnds) {
    // No kill call is made here; having no platform is enough to make the slime fall. 600 / 60
    // takes it from -195 to -205.
    MonsterNode* m = monster(MONSTER_SLIME, nullptr, {130, -195});
    m->updateNode(kDt);
    EXPECT_TRUE(m->isExpired);  // a slime without a platform falls: 10 px puts it below -200
}

TEST_F(MonsterTest, LivingBallHoversAndAKilledBallFalls) {
    MonsterNode* ball = monster(MONSTER_BALL, nullptr, {200, 400});
    const engine::Vec2 at = ball->getPosition();
    // Unlike the slime, a ball without a platform stays where it is as long as it lives, and its
    // previous position stays equal to the current one.
    for (int i = 0; i < 30; ++i) ball->updateNode(kDt);
    EXPECT_EQ(ball->getPosition(), at);
    EXPECT_EQ(ball->previousPosition, at);
    ball->actiondle();
    // Once killed it falls like the others: 600 px/s for 0.1 s is 60 px.
    ball->updateNode(0.1f);
    EXPECT_NEAR(ball->getPositionY(), at.y - 60.f, 1e-3f);
}

TEST_F(MonsterTest, MotionsByType) {
    struct Case {
        int type;
        const char* firstPicture;
        float length;
    };
    // The last row is a type with no monster of its own, which has to fall back to the walker's
    // pictures and length.
    const Case cases[] = {
        {MONSTER_BIST, "test/char/monster/mod_bist_run_1.png", 0.8f},
        {MONSTER_SLIME, "test/char/monster/mob_slime_idle_01.png", 0.8f},
        {MONSTER_BALL, "test/char/monster/mob_energy_idle_def_01.png", 0.28f},
        {7, "test/char/monster/mod_bist_run_1.png", 0.8f},
    };
    for (const Case& c : cases) {
        MonsterNode* m = monster(c.type, nullptr, {0, 500});
        stAnimationMotionEntry* idle = m->animationInfo->find("idle");
        ASSERT_NE(idle, nullptr);
        ASSERT_EQ(idle->frames.size(), 4u);
        EXPECT_EQ(idle->frames[0]->pictureName, c.firstPicture);
        EXPECT_FLOAT_EQ(idle->frames[3]->endTime, c.length);
        EXPECT_TRUE(m->isPlaying);
        EXPECT_EQ(m->motionName, "idle");
        stAnimationMotionEntry* die = m->animationInfo->find("die");
        ASSERT_NE(die, nullptr);
        ASSERT_EQ(die->frames.size(), 7u);
        // The burst reaches picture 04 in the middle and ends on 01, so seven frames use no
        // picture numbered above 04 at these two points.
        EXPECT_EQ(die->frames[3]->pictureName, "test/effect/eft_ball_dmg_04.png");
        EXPECT_EQ(die->frames[6]->pictureName, "test/effect/eft_ball_dmg_01.png");
        EXPECT_FLOAT_EQ(die->frames[6]->endTime, 0.7f);
    }
    // "idle" loops: after 2 s the walker is still playing it.
    MonsterNode* m = monster(MONSTER_BIST, nullptr, {0, 500});
    // Twenty steps of 0.1 s run through the 0.8 s motion two and a half times.
    for (int i = 0; i < 20; ++i) m->updateNode(0.1f);
    EXPECT_TRUE(m->isPlaying);
}

}  // namespace
}  // namespace actors
