// ShakeAction around its start position, and the spinner's stepped turn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "KZEngine/ProgressCircleNode.h"
#include "KZEngine/RandomSeed.h"
#include "KZEngine/ShakeAction.h"
#include "Pictures.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

namespace {

// Moves a ShakeAction and a spinner through time, by harness frames or by direct update calls, and
// checks the resulting position or angle. A shake takes its target's position when it starts,
// draws each offset around that point from lrand48, and puts the target back at the end. Seeding
// the random sources makes those draws repeatable. The spinner gathers elapsed time, turns by
// whole steps and carries the remainder into the next update.
class Shake : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        h.runFrames(1);
        target = engine::Node::create();
        target->setPosition(100.f, 200.f);
        scene->addChild(target);
    }
    // The state of lrand48 is shared by the whole process, so a seed left in place would reach
    // later tests.
    void TearDown() override { kzResetRandomSources(); }

    harness::Harness h;
    engine::Scene* scene = nullptr;
    engine::Node* target = nullptr;
};

TEST_F(Shake, JumpsWithinStrengthAndEndsExactlyAtTheStart) {
    kzSeedRandomSources(3u);
    // Half a second is 30 frames: the 20 watched below fall inside the shake, and the 30 after
    // them carry it past its end.
    target->runAction(ShakeAction::create(0.5f, 8.f));
    float maxOffset = 0.f;
    bool moved = false;
    for (int i = 0; i < 20; ++i) {
        h.runFrames(1);
        const float dx = target->getPositionX() - 100.f, dy = target->getPositionY() - 200.f;
        // The strength limits each axis on its own, so a diagonal jump may be longer than 8, up to
        // about 11.3.
        maxOffset = std::max({maxOffset, std::fabs(dx), std::fabs(dy)});
        moved = moved || dx != 0.f || dy != 0.f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(maxOffset, 8.f);
    h.runFrames(30);
    EXPECT_EQ(target->getPosition(), engine::Vec2(100.f, 200.f));
    EXPECT_EQ(target->getNumberOfRunningActions(), 0);
}

TEST_F(Shake, OffsetsComeFromLrand48XThenY) {
    kzSeedRandomSources(77u);
    ShakeAction* shake = ShakeAction::create(1.f, 10.f);
    // The action is driven by hand instead of through runAction, so the test holds its own
    // reference until the release below.
    shake->retain();
    shake->startWithTarget(target);
    srand48(77);
    // Each draw lies in 0 to 2^31 - 1 and is scaled to [0, 1). The formula below maps it to [-1,
    // 1): 0.75 becomes 0.5, an offset of 5 at strength 10. The x value must be drawn first, since
    // swapping the draws would swap the axes.
    const double rx = double(lrand48()) / 2147483648.0, ry = double(lrand48()) / 2147483648.0;
    // Seeding again rewinds the stream that the two draws above moved on, so update sees the same
    // pair.
    kzSeedRandomSources(77u);
    shake->update(0.5f);
    EXPECT_FLOAT_EQ(target->getPositionX(), 100.f + 10.f * float(2.0 * rx - 1.0));
    EXPECT_FLOAT_EQ(target->getPositionY(), 200.f + 10.f * float(2.0 * ry - 1.0));
    // Progress 1 restores the start exactly instead of drawing another offset.
    shake->update(1.f);
    EXPECT_EQ(target->getPosition(), engine::Vec2(100.f, 200.f));
    shake->release();
}

TEST_F(Shake, ZeroStrengthStaysAndADisplacedStartIsTheCentre) {
    target->runAction(ShakeAction::create(0.2f, 0.f));
    for (int i = 0; i < 5; ++i) {
        h.runFrames(1);
        EXPECT_EQ(target->getPosition(), engine::Vec2(100.f, 200.f));
    }
    // Lets the 0.2 s action, 12 frames long, finish before the node is moved; still running, it
    // would pull the node back to the old centre.
    h.runFrames(20);
    target->setPosition(-30.f, 7.f);
    target->runAction(ShakeAction::create(0.1f, 3.f));
    h.runFrames(1);
    EXPECT_LE(std::fabs(target->getPositionX() + 30.f), 3.f);
    EXPECT_LE(std::fabs(target->getPositionY() - 7.f), 3.f);
    h.runFrames(20);
    EXPECT_EQ(target->getPosition(), engine::Vec2(-30.f, 7.f));
}

TEST_F(Shake, CloneAndReverseKeepDurationAndStrength) {
    ShakeAction* shake = ShakeAction::create(0.7f, 4.f);
    // A shake has no direction to turn round, so reverse gives the same settings as clone. Both
    // have to be new objects.
    for (ShakeAction* copy : {shake->clone(), shake->reverse()}) {
        EXPECT_NE(copy, shake);
        EXPECT_EQ(copy->getDuration(), 0.7f);
        EXPECT_EQ(copy->getStrength(), 4.f);
    }
}

class Spinner : public ::testing::Test {
protected:
    harness::Harness h;
};

TEST_F(Spinner, TurnsThirtyDegreesPerEightyMilliseconds) {
    const std::string picture = writePicture(h.dataDir(), "spinner.png", 8, 8);
    ProgressCircleNode* spinner = ProgressCircleNode::create(picture, engine::Color4B(255, 255, 255, 255));
    ASSERT_NE(spinner, nullptr);
    engine::Sprite* sprite = spinner->getProgressSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getParent(), spinner);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(0, 0));
    // With the anchor in the middle, the picture turns about its own centre, which sits on the
    // node's origin.
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // One update can take several steps: 0.25 s holds three of 0.08 s, giving 90 degrees with 0.01
    // s carried over.
    spinner->update(0.25f);
    EXPECT_EQ(sprite->getRotation(), 90.f);
    EXPECT_NEAR(spinner->getElapsed(), 0.01f, 1e-6f);
    spinner->update(0.06f);  // 0.07 gathered: not yet a step
    EXPECT_EQ(sprite->getRotation(), 90.f);
    spinner->update(0.02f);
    EXPECT_EQ(sprite->getRotation(), 120.f);
    // 33 seconds make over 400 steps, so the angle passes the full turn many times and has to wrap
    // back below 360 each time.
    for (int i = 0; i < 100; ++i) {
        spinner->update(0.33f);
        ASSERT_GE(sprite->getRotation(), 0.f);
        ASSERT_LT(sprite->getRotation(), 360.f);
    }
    EXPECT_EQ(ProgressCircleNode::create(), nullptr);
}

TEST_F(Spinner, TurnsByItselfOnceInTheRunningScene) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    ProgressCircleNode* spinner = ProgressCircleNode::create(writePicture(h.dataDir(), "s.png", 4, 4),
                                                             engine::Color4B(255, 255, 255, 255));
    scene->addChild(spinner);
    // Nothing calls update by hand here. Being updated twice per frame would give 25 steps and
    // leave the angle at 30 instead of 0.
    h.runFrames(60);                                              // one second at 1/60 s: twelve whole steps
    EXPECT_EQ(spinner->getProgressSprite()->getRotation(), 0.f);  // twelve steps of 30 is a full turn
    // The first second left 0.04 s over; five frames add about 0.083 s, and the sum of 0.123 s
    // holds just one more step.
    h.runFrames(5);
    EXPECT_EQ(spinner->getProgressSprite()->getRotation(), 30.f);
}

}  // namespace
