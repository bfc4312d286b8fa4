// PlayerNode: motions by character, the bounce, gravity, flights, death and revival.
#include "ActorFixture.h"
#include "engine/scene/Sprite.h"
#include "game/PlayerNode.h"

namespace actors {
namespace {

// One frame at 60 per second. Gravity of 1200 takes 20 px/s off the vertical speed in it, the
// figure behind several expectations below.
constexpr float kDt = 1.f / 60.f;

// Calls the player's actions directly and steps it with chosen frame times, so that heights and
// speeds can be compared with figures worked out by hand.
class PlayerTest : public ActorTest {
protected:
    // Built the way the world builds it; the world node is its parent (the trail goes there).
    PlayerNode* player(int character = CHARACTER_VELT, engine::Vec2 at = {295, 300}) {
        // The character is passed straight to the player without going through the user data, so a
        // test can hand it a value outside the enumeration.
        auto* p = new PlayerNode();
        p->node();
        p->setPlayerType(character);
        p->autorelease();
        p->setContentSize({50, 90});
        p->setPosition(at);
        world->addChild(p);
        return p;
    }
};

TEST_F(PlayerTest, EveryCharacterHasTheSameMotionsUnderItsOwnPrefix) {
    const char* prefixes[] = {"test/char/velt/cha_velt_", "test/char/oni/cha_oni_",
                              "test/char/capa/cha_capa_", "test/char/wing/cha_wing_"};
    // An expected motion: picture names without the character's prefix and the ending, and the
    // time at which the last frame ends.
    struct Motion {
        const char* name;
        std::vector<std::string> pictures;
        float length;
    };
    // Each picture lasts 0.1 s, so the length follows from the count: six pictures make 0.6 s.
    const Motion motions[] = {
        {"idle", {"idle_1"}, 0.1f},
        {"jump", {"idle_1", "jump_1"}, 0.2f},
        {"secondjump", {"jump_2", "jump_3", "jump_4", "jump_5", "jump_6", "jump_1"}, 0.6f},
        {"run", {"run_1", "run_2", "run_3", "run_4"}, 0.4f},
        {"die", {"die_1", "die_2"}, 0.2f},
        {"fever", {"jump_1"}, 0.1f},
    };
    // The character's value also picks its prefix, so the prefixes have to stay in the order of
    // the enumeration.
    for (int c = CHARACTER_VELT; c <= CHARACTER_WING; ++c) {
        PlayerNode* p = player(c);
        EXPECT_EQ(p->characterType, c);
        EXPECT_EQ(p->motionName, "run");
        EXPECT_TRUE(p->isPlaying);
        // Exactly these six: a motion added for a character has to be added to the table above
        // too.
        EXPECT_EQ(p->animationInfo->motions.size(), 6u);
        for (const Motion& m : motions) {
            stAnimationMotionEntry* e = p->animationInfo->find(m.name);
            ASSERT_NE(e, nullptr) << m.name;
            ASSERT_EQ(e->frames.size(), m.pictures.size()) << m.name;
            for (std::size_t i = 0; i < m.pictures.size(); ++i) {
                EXPECT_EQ(e->frames[i]->pictureName, prefixes[c] + m.pictures[i] + ".png");
                EXPECT_EQ(e->frames[i]->frameKind, 1);
            }
            EXPECT_FLOAT_EQ(e->frames.back()->endTime, m.length) << m.name;
        }
    }
}

TEST_F(PlayerTest, TrailPicturesByCharacter) {
    EXPECT_EQ(player(CHARACTER_VELT)->trailPictures.size(), 10u);
    EXPECT_EQ(player(CHARACTER_VELT)->trailPictures.back(), "test/effect/img_ingame_velt_spring_10.png");
    EXPECT_EQ(player(CHARACTER_ONI)->trailPictures,
              (std::vector<std::string>{"test/effect/img_ingame_oni_spring_1.png",
                                        "test/effect/img_ingame_oni_spring_2.png"}));
    EXPECT_EQ(player(CHARACTER_CAPA)->trailPictures.size(), 5u);
    const std::vector<std::string> wing = player(CHARACTER_WING)->trailPictures;
    ASSERT_EQ(wing.size(), 9u);
    EXPECT_EQ(wing[7], "test/effect/img_ingame_wing_spring_8.png");
    // The ninth picture of this character's trail is number 2 again, not number 9.
    EXPECT_EQ(wing[8], "test/effect/img_ingame_wing_spring_2.png");
}

TEST_F(PlayerTest, DamagedCharacterValueFallsBackToTheFirstCharactersPictures) {
    // A value outside the enumeration still has to give a complete player, with both the motions
    // and the trail of the first character.
    PlayerNode* p = player(9);
    EXPECT_EQ(p->animationInfo->find("run")->frames[0]->pictureName, "test/char/velt/cha_velt_run_1.png");
    EXPECT_EQ(p->trailPictures.size(), 10u);
}

TEST_F(PlayerTest, BeforeTheFirstTouchTiltMovesSidewaysOnly) {
    PlayerNode* p = player();
    // A tilt of one half gives 600 px/s, so 30 frames, half a second, move the player 300 px.
    p->velocity.x = 0.5f * 1200.f;
    for (int i = 0; i < 30; ++i) p->updateNode(kDt);
    EXPECT_NEAR(p->getPositionX(), 295.f + 300.f, 1e-2f);
    EXPECT_EQ(p->getPositionY(), 300.f);
    EXPECT_LT(p->velocity.y, 0.f);  // gravity still counts, unapplied
    EXPECT_EQ(p->previousPosition.y, 300.f);
}

TEST_F(PlayerTest, BounceClimbsAbout267PxIn067Seconds) {
    PlayerNode* p = player();
    p->actionJump();
    EXPECT_EQ(p->velocity.y, 800.f);
    EXPECT_EQ(p->motionName, "jump");
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/jump_01.wav"});
    // A tenth of the usual frame. Moving in steps only approximates the curve, and small steps
    // keep the error within the tolerances below.
    const float dt = 1.f / 600.f;
    float t = 0.f, apex = 0.f, apexTime = 0.f;
    // One second reaches past the top at about 0.67 s, so the highest point seen is a real turning
    // point and not just the last one.
    while (t < 1.0f) {
        p->updateNode(dt);
        t += dt;
        if (p->getPositionY() > apex) apex = p->getPositionY(), apexTime = t;
    }
    // v0 = 800, g = 1200: 800^2 / 2400 = 266.7 px after 800 / 1200 s.
    EXPECT_NEAR(apex - 300.f, 267.f, 1.5f);
    EXPECT_NEAR(apexTime, 0.667f, 0.01f);
    EXPECT_FALSE(p->secondJumpUsed);
}

TEST_F(PlayerTest, SecondJumpDuringASpringEndsItWithGrace) {
    PlayerNode* p = player();
    p->actionJump();
    p->pickUpItem(ITEM_SPRING);
    // One frame of real spring flight, so that the second jump interrupts a flight already under
    // way.
    p->updateNode(kDt);
    audio().clearCalls();
    p->actionSecondJump();
    EXPECT_TRUE(p->secondJumpUsed);
    // Cutting the flight short gives the same grace as letting it run out, and the speed drops
    // from the spring's 1500 to the jump's 800.
    EXPECT_EQ(p->springTime, 0.f);
    EXPECT_EQ(p->graceTime, 1.5f);
    EXPECT_EQ(p->velocity.y, 800.f);
    EXPECT_EQ(p->motionName, "secondjump");
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/jump_02.wav"});
    p->updateNode(kDt);
    // Were any spring time left, the update would have set the speed back to 1500.
    EXPECT_NEAR(p->velocity.y, 800.f - 20.f, 1e-3f);  // gravity at once
}

TEST_F(PlayerTest, BounceDuringASpringIsSilent) {
    PlayerNode* p = player();
    p->pickUpItem(ITEM_SPRING);
    // Cleared after the pickup, which makes a sound of its own.
    audio().clearCalls();
    p->actionJump();
    EXPECT_TRUE(effects().empty());
}

TEST_F(PlayerTest, FeverFliesAtConstantSpeedThenGrantsGraceAndRedrawsTheLetters) {
    userData()->setFeverStep(2);  // +1.0 s
    PlayerNode* p = player();
    p->actionJump();
    p->pickUpItem(ITEM_SPRING);
    // Fever begins while the spring is still running and has to end it, so that only one of the
    // two drives the flight.
    p->actionFerver();
    EXPECT_FLOAT_EQ(p->feverTime, 6.0f);
    EXPECT_EQ(p->springTime, 0.f);
    EXPECT_EQ(p->motionName, "fever");
    // Uneven frame times, from 1 ms to 0.3 s, show that the speed does not depend on them.
    const float dts[] = {kDt, 0.05f, 0.3f, 0.001f};
    float t = 0.f;
    // With these steps the loop ends at about 5.95 s, inside the 6 s of fever. Other step sizes
    // could overshoot the end and break the checks on speed and events.
    for (int i = 0; t < 5.9f; ++i) {
        const float dt = dts[i % 4];
        p->updateNode(dt);
        t += dt;
        EXPECT_EQ(p->velocity.y, 1500.f);
    }
    EXPECT_TRUE(recorder->payloads.empty());
    while (p->feverTime > 0.f) p->updateNode(kDt);
    // One event when fever ends, with 4, which lies outside the letter indices 0 to 3.
    EXPECT_EQ(recorder->payloads, std::vector<int>{4});
    EXPECT_EQ(p->graceTime, 1.5f);
    // The timers run before gravity, so the frame that ends the fever already falls back.
    EXPECT_NEAR(p->velocity.y, 1480.f, 1e-3f);
    p->updateNode(kDt);
    EXPECT_NEAR(p->velocity.y, 1460.f, 1e-3f);
    // Grace begins to run in the frame after the one that granted it.
    EXPECT_NEAR(p->graceTime, 1.5f - kDt, 1e-5f);
}

TEST_F(PlayerTest, FallBelowMinus60DiesAndTheFallEndsAtMinus200) {
    PlayerNode* p = player(CHARACTER_VELT, {295, -50});
    p->actionJump();
    p->pickUpItem(ITEM_SHIELD);
    p->pickUpItem(ITEM_MAGNET);
    // Gravity is taken off before the move: -620 / 60 is -10.33, which gives the -60.33 of the
    // next step.
    p->velocity.y = -600.f;
    p->updateNode(kDt);  // -50 -> -60.3
    // The death check looks at the height a frame starts from. This one started at -50, so being
    // below -60 at its end does not count yet.
    EXPECT_FALSE(p->isDying);
    audio().clearCalls();
    p->updateNode(kDt);  // at -60.3: dies
    EXPECT_TRUE(p->isDying);
    EXPECT_EQ(p->motionName, "die");
    EXPECT_EQ(effects(), (std::vector<std::string>{"sound/death_01.wav", "sound/gameover.wav"}));
    // Dying ends the shield and the magnet at once and takes both auras off the player, however
    // much time they had left.
    EXPECT_EQ(p->shieldTime, 0.f);
    EXPECT_EQ(p->magnetTime, 0.f);
    EXPECT_EQ(p->getChildByTag(PlayerNode::kShieldTag), nullptr);
    EXPECT_EQ(p->getChildByTag(PlayerNode::kMagnetTag), nullptr);
    // The last hop at 400 px/s was applied in the same frame.
    EXPECT_NEAR(p->getPositionY(), -60.3333f + 400.f * kDt, 1e-2f);

    // A sideways speed is set on purpose; the fall has to ignore it.
    p->velocity.x = 600.f;
    const float x = p->getPositionX();
    int frames = 0;
    while (p->getPositionY() > -200.f && frames < 600) {
        p->updateNode(kDt);
        ++frames;
        // The count has to stay at 0 in each of these frames, including the one that crosses -200.
        EXPECT_EQ(appData()->dieCount, 0);
    }
    EXPECT_EQ(p->getPositionX(), x);  // no sideways drift while dying
    p->updateNode(kDt);               // the step that starts at or below -200 ends the fall
    EXPECT_EQ(appData()->dieCount, 1);
    // The whole fall lies between the clearing of the records and this line, so the death sound is
    // not repeated on the way down.
    EXPECT_EQ(timesPlayed("sound/death_01.wav"), 1);
}

TEST_F(PlayerTest, RevivalProtectsUntilThePlayerIsBackAboveMinus60) {
    // Starts far below -60, where an update without protection would kill the player again
    // straight after the revival.
    PlayerNode* p = player(CHARACTER_VELT, {295, -150});
    p->actionJump();
    p->actiondle();
    p->pickUpItem(ITEM_SHIELD);
    p->actionRevival();
    EXPECT_TRUE(p->isRevived);
    EXPECT_FALSE(p->isDying);
    EXPECT_EQ(p->motionName, "jump");
    // Revival launches the player as a spring does, with the same speed and the same flight time.
    EXPECT_EQ(p->velocity.y, 1500.f);
    EXPECT_FLOAT_EQ(p->springTime, 1.0f);
    // 25 px a frame brings the player from -150 to -50 in four updates. Protection still holds
    // after the last of them, because that frame started at -75.
    while (p->getPositionY() <= -60.f) {
        p->updateNode(kDt);
        EXPECT_FALSE(p->isDying);
        EXPECT_TRUE(p->isRevived);
    }
    // The first frame to start above -60 ends the protection.
    p->updateNode(kDt);
    EXPECT_FALSE(p->isRevived);
    // Protection is over: the next drop below -60 is fatal.
    p->setPosition(295, -61);
    // The spring from the revival is still running here, so a flight alone does not save a player
    // below -60.
    p->updateNode(kDt);
    EXPECT_TRUE(p->isDying);
}

}  // namespace
}  // namespace actors
