// Actions: interval timing from the first frame, sequences with call-backs, blink, repeat, tags.
#include <gtest/gtest.h>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

// A step is 1/60 s, so the 0.5 s move spans exactly 30 frames. The frame right after runAction
// already counts, or 15 frames would give 28 instead of 30.
TEST(Actions, IntervalActionCountsEveryFrameIncludingTheFirst) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    h.runFrames(15);  // 15 / 60 s: halfway
    EXPECT_NEAR(n->getPositionX(), 30.f, 1e-3);
    h.runFrames(15);
    EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
    // A finished action leaves the node by itself, and the five further frames show that it does
    // not overshoot 60.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    h.runFrames(5);
    EXPECT_NEAR(n->getPositionX(), 60.f, 1e-3);
}

// The scaling takes 0.3 s, or 18 frames. The checks stand at frames 17 and 19, so rounding in the
// summed time cannot decide the result.
TEST(Actions, SequenceRunsItsCallbackOnceAtTheEndAndMayRemoveTheNode) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* body = Node::create();
    scene->addChild(body);
    int calls = 0;
    body->runAction(Sequence::create(ScaleTo::create(0.3f, 0.f), CallFuncN::create([&](Node* target) {
                                         ++calls;
                                         EXPECT_EQ(target, body);
                                         // The scene's child list may hold the last reference to
                                         // the node, so after this call the test looks at the
                                         // scene and the counter but no longer reads through body.
                                         target->removeFromParent();
                                     }),
                                     nullptr));
    h.runFrames(17);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(body->getScale(), 0.f);
    h.runFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0);
    h.runFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST(Actions, RepeatedBlinkTogglesVisibilityAndStoppingLeavesVisibilityToTheCaller) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(RepeatForever::create(Blink::create(1.5f, 2)));
    int hiddenFrames = 0;
    // 180 frames are 3 s, two rounds of the 1.5 s blink; the tolerance of 4 allows for frames that
    // fall on a toggle.
    for (int i = 0; i < 180; ++i) {
        h.runFrames(1);
        if (!n->isVisible()) ++hiddenFrames;
    }
    EXPECT_NEAR(hiddenFrames, 90, 4);  // hidden half of the time
    // Hidden before the stop on purpose: a stop that restored the earlier visibility would show
    // the node again and fail the next check.
    n->setVisible(false);
    n->stopAllActions();
    EXPECT_FALSE(n->isVisible());
    h.runFrames(60);
    EXPECT_FALSE(n->isVisible());
}

TEST(Actions, ScaleFadeTintAndTagLookup) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* n = Node::create();
    n->setScale(0.1f);
    scene->addChild(n);
    n->runAction(ScaleTo::create(0.3f, 1.f));
    Action* fade = FadeTo::create(1.f, 0);
    // The tag is the handle for finding this one action among the three running on the node.
    fade->setTag(7);
    n->runAction(fade);
    n->runAction(TintTo::create(0.1f, 0, 0, 0));
    EXPECT_EQ(n->getActionByTag(7), fade);
    // 18 frames are 0.3 s: the scale is just complete, the 0.1 s tint long done, and the 1 s fade
    // at 255 * 0.7 = 178.5, where the tolerance of 1 covers whole-number opacity.
    h.runFrames(18);
    EXPECT_NEAR(n->getScale(), 1.f, 1e-4);
    EXPECT_EQ(n->getColor(), Color3B::BLACK);
    EXPECT_NEAR(n->getOpacity(), 255 * (1 - 18 / 60.f), 1.0);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
}

TEST(Actions, ActionsOfAnExitedNodeWaitUntilItReenters) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* n = Node::create();
    // Keeps the node alive while it is out of the scene; the release at the end balances it.
    n->retain();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    h.runFrames(10);
    // Passing false skips the cleanup, so the move stays attached to the node and can go on later.
    scene->removeChild(n, false);
    float x = n->getPositionX();
    h.runFrames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    scene->addChild(n);
    h.runFrames(10);
    // 10 frames before the exit and 10 after the return make 20 of 60 points; counting the
    // detached frames would give 30.
    EXPECT_NEAR(n->getPositionX(), 20.f, 1e-3);
    n->release();
}
