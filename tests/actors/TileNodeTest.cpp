// TileNode and TileMoveNode: the bounce, the breaking rock's shake and fall, the moving path.
#include <cmath>

#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/TileMoveNode.h"
#include "game/TileNode.h"

namespace actors {
namespace {

// These tests place a tile, report a landing with setHit(true) and then call updateNode one step
// at a time, reading position and state after the steps. A landed tile sinks, turns at hitState 2
// and rises back. From there a plain rock returns to state 0, while the breaking rock goes on to
// shake in state 3 and fall in state 4 until it expires. At this 1/60 s step the bounce speed of
// 300 px/s comes to 5 px a frame.
constexpr float kDt = 1.f / 60.f;

class TileTest : public ActorTest {
protected:
    // T lets the same set-up build a TileMoveNode. The default height of 300 is the rest position
    // that the bounce tests measure from.
    template <typename T = TileNode>
    T* tile(int type, engine::Vec2 at = {100, 300}) {
        T* t = make<T>({tileWidth(type), kTileHeight}, at);
        t->setTileType(type);
        return t;
    }
};

TEST_F(TileTest, LandingSinksSixFivePixelStepsAndRisesBackExactly) {
    TileNode* t = tile(TILE_ROCK_256);
    t->setHit(true);
    EXPECT_TRUE(t->hitEvent());
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        t->updateNode(kDt);
        ys.push_back(t->getPositionY());
    }
    // Each step subtracts a rounded 5 px, so these five heights get a tolerance, while the clipped
    // sixth is compared as a float without one.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(ys[i], 300.f - 5.f * (i + 1), 1e-3f) << "step " << i;
    // The sixth step is clipped so that the sink is exactly 30 px.
    EXPECT_FLOAT_EQ(ys[5], 270.f);
    EXPECT_EQ(t->hitState, 2);
    // The offset starts again from 0 at the turn, so the rise measures its own 30 px and ends
    // where the sink began.
    EXPECT_EQ(t->hitOffset, 0.f);
    for (int i = 0; i < 6; ++i) t->updateNode(kDt);
    EXPECT_FLOAT_EQ(t->getPositionY(), 300.f);
    EXPECT_EQ(t->hitState, 0);
    EXPECT_FALSE(t->hitEvent());
    EXPECT_FALSE(t->isExpired);
    EXPECT_EQ(timesPlayed("sound/stone_01.wav"), 0);
}

TEST_F(TileTest, LandingWhileRisingContinuesFromTheCurrentOffset) {
    TileNode* t = tile(TILE_ROCK_128);
    t->setHit(true);
    for (int i = 0; i < 6; ++i) t->updateNode(kDt);  // down 30
    for (int i = 0; i < 2; ++i) t->updateNode(kDt);  // up h = 10
    // With the offset at h = 10, the new sink covers only the remaining 20 px before the full 30
    // px rise: 300 - 30 + 10 - 20 + 30 = 290.
    t->setHit(true);
    while (t->hitEvent()) t->updateNode(kDt);
    // A landing after h px of rising leaves the platform 2h - 30 px off.
    EXPECT_NEAR(t->getPositionY(), 300.f + (2 * 10.f - 30.f), 1e-3f);
}

TEST_F(TileTest, FloorNeverBounces) {
    TileNode* t = tile(TILE_FLOOR);
    t->setHit(true);
    // The floor ignores the landing altogether, so no bounce is pending and the update leaves the
    // height untouched.
    EXPECT_FALSE(t->hitEvent());
    t->updateNode(kDt);
    EXPECT_EQ(t->getPositionY(), 300.f);
}

TEST_F(TileTest, TypesGetTheirPicturesAndTheFirstFrameStays) {
    struct Case {
        int type;
        const char* firstPicture;
        std::size_t frames;
        float length;
    };
    const Case cases[] = {
        {TILE_ROCK_256, "test/img_pan_rock_4.png", 1, 1.0f},
        {TILE_ROCK_192, "test/img_pan_rock_3.png", 1, 1.0f},
        {TILE_ROCK_128, "test/img_pan_rock_2.png", 1, 1.0f},
        {TILE_ROCK_64, "test/img_pan_rock_1.png", 1, 1.0f},
        {TILE_ROCK_BREAKING, "test/img_pan_rock_brok_1.png", 5, 1.05f},
        {TILE_FLOOR, "test/img_pan_rock_badag.png", 1, 0.f},
    };
    for (const Case& c : cases) {
        TileNode* t = tile(c.type);
        stAnimationMotionEntry* idle = t->animationInfo->find("idle");
        // The lines below dereference the entry, so a missing one has to end the test here.
        ASSERT_NE(idle, nullptr) << c.type;
        EXPECT_EQ(idle->frames.size(), c.frames) << c.type;
        EXPECT_EQ(idle->frames.front()->pictureName, c.firstPicture) << c.type;
        // endTime counts from the start of the animation, so the last frame's value is the length
        // of the whole sequence.
        EXPECT_FLOAT_EQ(idle->frames.back()->endTime, c.length) << c.type;
        EXPECT_EQ(t->isBreakable, c.type == TILE_ROCK_BREAKING) << c.type;
        EXPECT_FALSE(t->isPlaying) << c.type;
        // Half a second falls well inside the breaking rock's 1.05 s, yet the picture must not
        // advance, because playback waits for a landing.
        t->updateNode(0.5f);
        EXPECT_EQ(t->frameIndex, 0u) << c.type;
    }
    TileNode* none = tile(TILE_NONE);
    EXPECT_EQ(none->animationInfo, nullptr);
}

TEST_F(TileTest, BreakingRockShakesRumblesFallsAndExpires) {
    // A fixed seed makes the random shake offsets the same on every run.
    kzSeedRandomSources(7);
    TileNode* t = tile(TILE_ROCK_BREAKING);
    const engine::Vec2 spriteHome = t->sprite->getPosition();
    t->setHit(true);
    int frames = 0;
    while (t->hitState != 3 && frames < 100) t->updateNode(kDt), ++frames;
    EXPECT_EQ(frames, 12);  // 0.1 s down, 0.1 s up
    EXPECT_FLOAT_EQ(t->getPositionY(), 300.f);
    // The sprite's place is stored as the shake begins; it is the centre that the offsets are
    // added to.
    EXPECT_EQ(t->spritePosition, spriteHome);
    EXPECT_TRUE(t->isPlaying);  // the crumbling pictures run

    int shakeFrames = 0;
    unsigned lastFrame = 0;
    while (t->hitState == 3 && shakeFrames < 100) {
        t->updateNode(kDt);
        ++shakeFrames;
        // The update that ends the shake also moves on to state 4 and puts the sprite back, so the
        // offsets are checked only while state 3 lasts.
        if (t->hitState == 3) {
            const engine::Vec2 off = t->sprite->getPosition() - spriteHome;
            EXPECT_GE(off.x, -2.f);
            // The offset range is half open: -2 can occur, 2 cannot.
            EXPECT_LT(off.x, 2.f);
            EXPECT_GE(off.y, -2.f);
            EXPECT_LT(off.y, 2.f);
            EXPECT_EQ(t->getPositionY(), 300.f);  // only the sprite shakes
        }
        EXPECT_GE(t->frameIndex, lastFrame);
        lastFrame = t->frameIndex;
    }
    // 0.6 s is 36 frames; one frame of slack covers the rounding of the summed steps.
    EXPECT_NEAR(shakeFrames * kDt, 0.6f, kDt + 1e-4f);
    EXPECT_EQ(t->hitState, 4);
    EXPECT_EQ(t->sprite->getPosition(), spriteHome);
    EXPECT_EQ(timesPlayed("sound/stone_01.wav"), 1);
    EXPECT_GE(lastFrame, 2u);  // crumbling under way while it shook

    int fallFrames = 0;
    while (!t->isExpired && fallFrames < 100) t->updateNode(kDt), ++fallFrames;
    EXPECT_NEAR(fallFrames * kDt, 0.6f, kDt + 1e-4f);
    // 0.6 s at 300 px/s, less the expiry frame that does not move.
    EXPECT_GE(300.f - t->getPositionY(), 175.f - 1e-3f);
    // If rounding stretches the fall to 37 frames, 36 of them move, which gives the upper bound of
    // 36 * 5 = 180 px.
    EXPECT_LE(300.f - t->getPositionY(), 180.f + 1e-3f);
    EXPECT_EQ(timesPlayed("sound/stone_01.wav"), 1);
}

TEST_F(TileTest, BreakingRockLandedOnWhileShakingKeepsItsShakeTime) {
    TileNode* t = tile(TILE_ROCK_BREAKING);
    t->setHit(true);
    while (t->hitState != 3) t->updateNode(kDt);
    for (int i = 0; i < 12; ++i) t->updateNode(kDt);  // 0.2 s of shaking
    const float left = t->shakeTime;
    // Twelve frames use up 0.2 s of the 0.6 s shake.
    EXPECT_NEAR(left, 0.4f, 1e-3f);
    const engine::Vec2 jittered = t->sprite->getPosition();
    // Landing again leaves state 3 for a full bounce. The shake clock stands still meanwhile, and
    // the shake resumes with what was left.
    t->setHit(true);
    while (t->hitState != 3) t->updateNode(kDt);
    EXPECT_FLOAT_EQ(t->shakeTime, left);
    EXPECT_EQ(t->spritePosition, jittered);  // the next shake centres on the jittered spot
}

TEST_F(TileTest, ExpiresOnceBelowTheScreen) {
    // The limit lies between the two heights tried: at -199 the tile stays, at -200.5 it expires,
    // with no landing involved.
    TileNode* t = tile(TILE_ROCK_64, {0, -199});
    t->updateNode(kDt);
    EXPECT_FALSE(t->isExpired);
    t->setPosition(0, -200.5f);
    t->updateNode(kDt);
    EXPECT_TRUE(t->isExpired);
}

TEST_F(TileTest, MovingPlatformGlidesTurnsAndPausesWhileBouncing) {
    auto* t = tile<TileMoveNode>(TILE_ROCK_128, {100, 300});
    // Only the difference between the two points counts. The leg (30, 40) has length 50 and
    // direction (0.6, 0.8), and the platform follows it from its own place at (100, 300).
    t->moveStart = {500, 500};
    t->moveEnd = {530, 540};  // a 50-px leg up and to the right
    const float dt = 0.1f;    // 13 px a step
    t->updateNode(dt);
    EXPECT_NEAR(t->getPositionX(), 100.f + 13.f * 0.6f, 1e-3f);
    EXPECT_NEAR(t->getPositionY(), 300.f + 13.f * 0.8f, 1e-3f);
    for (int i = 0; i < 3; ++i) t->updateNode(dt);
    // The fourth step reached the length (52 >= 50): it still moved forward and turned.
    EXPECT_TRUE(t->isReversed);
    EXPECT_NEAR(t->getPositionY(), 300.f + 52.f * 0.8f, 1e-3f);
    // The fifth step runs backwards from the overshot 52 px, so it stands at 52 - 13 = 39 px along
    // the leg.
    t->updateNode(dt);
    EXPECT_NEAR(t->getPositionY(), 300.f + 39.f * 0.8f, 1e-3f);

    const engine::Vec2 before = t->getPosition();
    t->setHit(true);
    t->updateNode(1.f / 60.f);
    EXPECT_NEAR(t->getPositionX(), before.x, 1e-4f);  // no gliding while it bounces
    EXPECT_NEAR(t->getPositionY(), before.y - 5.f, 1e-3f);
}

TEST_F(TileTest, MovingPlatformWithAZeroPathStaysWithinAStep) {
    // The path ends are left as built. A direction computed by dividing by the zero length would
    // be NaN, which fails every comparison below.
    auto* t = tile<TileMoveNode>(TILE_ROCK_64, {100, 300});
    for (int i = 0; i < 50; ++i) {
        t->updateNode(kDt);
        // One step is 130 / 60, about 2.17 px, so a platform that kept drifting one way would
        // break this bound on its second step.
        EXPECT_NEAR(t->getPositionX(), 100.f, 130.f * kDt + 1e-3f);
        EXPECT_NEAR(t->getPositionY(), 300.f, 1e-3f);
    }
}

}  // namespace
}  // namespace actors
