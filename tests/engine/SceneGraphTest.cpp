// Scene graph: child order, tags, removal with and without clean-up, transforms, lifecycle, leaks.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

// Counts the enter, exit and update calls a node receives, so that the tests can compare them with
// what they did to the tree. The tests build small trees under a harness, change them and check
// the order, the counters, the positions or the number of live objects. Nodes start out owned by
// the autorelease pool, and a parent takes its own reference when they are added. A test that
// removes a node and runs more frames must therefore retain it first.
struct Counting : Node {
    static Counting* make() {
        auto* n = new Counting();
        n->autorelease();
        return n;
    }
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        ++exits;
        Node::onExit();
    }
    void update(float) override { ++updates; }
    int enters = 0, exits = 0, updates = 0;
};

// A node that changes its siblings when it enters or exits.
struct Meddling : Counting {
    // The callback runs after the node's own enter is done and counted, so changes to its siblings
    // happen in the middle of the parent's walk. The check matters because calling an empty
    // std::function throws.
    void onEnter() override {
        Counting::onEnter();
        if (onEntered) onEntered();
    }
    void onExit() override {
        Counting::onExit();
        if (onExited) onExited();
    }
    std::function<void()> onEntered, onExited;
};

}  // namespace

TEST(SceneGraph, ChildrenSortByZOrderWithTiesInArrivalOrder) {
    harness::Harness h;
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1, 10);
    parent->addChild(b, 0, 11);
    parent->addChild(c, 1, 12);
    parent->addChild(d, -1, 13);
    ASSERT_EQ(parent->getChildrenCount(), 4);
    // Sorted by z this is d (-1), b (0), then a and c, which share 1 and keep the order they were
    // added in.
    EXPECT_EQ(parent->getChildren()[0], d);
    EXPECT_EQ(parent->getChildren()[1], b);
    EXPECT_EQ(parent->getChildren()[2], a);
    EXPECT_EQ(parent->getChildren()[3], c);
    EXPECT_EQ(parent->getChildByTag(12), c);
    EXPECT_EQ(parent->getChildByTag(99), nullptr);
    b->setLocalZOrder(1);  // re-sorted after the existing z=1 children
    EXPECT_EQ(parent->getChildren().back(), b);
}

TEST(SceneGraph, CleanupOnRemovalStopsActionsAndSchedules) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Counting* kept = Counting::make();
    Counting* cleaned = Counting::make();
    scene->addChild(kept);
    scene->addChild(cleaned);
    for (Counting* n : {kept, cleaned}) {
        n->scheduleUpdate();
        // Ten seconds is far longer than the few frames run here, so the action cannot finish by
        // itself and blur the counts below.
        n->runAction(MoveBy::create(10.f, Vec2(100, 0)));
    }
    h.runFrames(2);
    // Removal drops the parent's reference, and these keep both nodes alive to be inspected and
    // added again. The releases at the end balance them.
    kept->retain();
    cleaned->retain();
    // Both removals make the node exit. Only the flag differs: false leaves its action and update
    // schedule in place, true discards them.
    scene->removeChild(kept, false);
    scene->removeChild(cleaned, true);
    EXPECT_EQ(kept->exits, 1);
    EXPECT_EQ(cleaned->exits, 1);
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1);
    EXPECT_EQ(cleaned->getNumberOfRunningActions(), 0);
    // Re-adding the node kept without clean-up resumes its update and its action where they were.
    scene->addChild(kept);
    float x = kept->getPositionX();
    int updates = kept->updates;
    h.runFrames(3);
    EXPECT_GT(kept->getPositionX(), x);
    EXPECT_EQ(kept->updates, updates + 3);
    scene->addChild(cleaned);
    updates = cleaned->updates;
    h.runFrames(3);
    // The node is running again, but its schedule went with the clean-up, so no further updates
    // arrive.
    EXPECT_EQ(cleaned->updates, updates);
    kept->release();
    cleaned->release();
}

TEST(SceneGraph, EnterAndExitPropagateAndAddingToARunningParentEnters) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Counting* parent = Counting::make();
    Counting* child = Counting::make();
    parent->addChild(child);
    // The parent is not in a running scene yet, so adding a child to it does not make the child
    // enter.
    EXPECT_EQ(child->enters, 0);
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->enters, 1);
    Counting* late = Counting::make();
    parent->addChild(late);
    EXPECT_EQ(late->enters, 1);
    scene->removeChild(parent);
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->exits, 1);
}

TEST(SceneGraph, ChildrenChangingTheirSiblingsOnEnterAndExitAreEachSwitchedOnce) {
    harness::Harness h;
    Scene* scene = h.runEmptyScene();
    Node* parent = Node::create();
    Counting* first = Counting::make();
    auto* meddler = new Meddling();
    meddler->autorelease();
    Counting* removed = Counting::make();
    Counting* last = Counting::make();
    Counting* added = Counting::make();
    // The casts give the braced list a single element type, without which it could not be deduced.
    for (Node* n : {static_cast<Node*>(first), static_cast<Node*>(meddler), static_cast<Node*>(removed),
                    static_cast<Node*>(last)})
        parent->addChild(n);
    // Entering: the node after it is taken away and one is put in front of every child.
    meddler->onEntered = [&] {
        // The children go from first, meddler, removed, last to added, first, meddler, last. The
        // meddler moves from index 1 to 2, so a walk that simply stepped to the next index would
        // enter it a second time.
        parent->removeChild(removed, true);
        parent->addChild(added, -1);
    };
    scene->addChild(parent);
    EXPECT_EQ(first->enters, 1);
    EXPECT_EQ(meddler->enters, 1);
    // No frame runs after the nodes are made, so the pool still holds this one and its counters
    // can be read after its removal.
    EXPECT_EQ(removed->enters, 0);
    EXPECT_EQ(last->enters, 1);
    EXPECT_EQ(added->enters, 1);  // entered as it was added, not a second time by the walk
    // Exiting: the first child is taken away (its exit comes with the removal).
    meddler->onExited = [&] { parent->removeChild(first, true); };
    parent->retain();
    scene->removeChild(parent, true);
    for (Counting* n : {static_cast<Counting*>(first), static_cast<Counting*>(meddler), last, added}) {
        EXPECT_EQ(n->exits, 1);
        EXPECT_FALSE(n->isRunning());
    }
    // It was taken away before it ever entered, so it has no exit to receive.
    EXPECT_EQ(removed->exits, 0);
    parent->release();
}

TEST(SceneGraph, AutoreleasedObjectsDieAtTheEndOfTheFrameAndNothingLeaks) {
    Texture2D::getWhiteTexture();  // shared for the whole process, made on first use
    // The baseline is taken after the shared texture exists, otherwise that would look like a
    // leak.
    long before = Ref::liveCount();
    {
        // The inner scope destroys the harness before the final count, so whatever it owns must be
        // gone by then too.
        harness::Harness h;
        Scene* scene = h.runEmptyScene();
        Node* orphan = Node::create();
        (void)orphan;
        Sprite* held = Sprite::create();
        scene->addChild(held);
        EXPECT_GT(Ref::liveCount(), before);
        h.runFrames(1);  // the orphan is released by the pool; the child stays with its parent
        // The frame's end dropped the pool's reference, so only the parent's is left. The removal
        // below gives that up as well, and the sprite must not be touched after it.
        EXPECT_EQ(held->getReferenceCount(), 1u);
        held->removeFromParent();
    }
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(SceneGraph, LayerScalesAboutTheWindowCentreAndConvertsCoordinates) {
    harness::Harness::Options o;
    // Puts the window centre at (360, 640), the point that stays fixed when the layer scales.
    o.frameSize = Size(720, 1280);
    harness::Harness h(o);
    Layer* layer = Layer::create();
    layer->setScale(1.125f);
    Node* child = Node::create();
    child->setPosition(360 + 100, 640);  // 100 px right of the centre
    layer->addChild(child);
    Vec2 world = child->convertToWorldSpace(Vec2::ZERO);
    // The distance of 100 from the centre grows to 100 * 1.125 = 112.5, while y lies on the centre
    // line and does not move.
    EXPECT_FLOAT_EQ(world.x, 360 + 112.5f);
    EXPECT_FLOAT_EQ(world.y, 640);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(SceneGraph, BoundingBoxUsesAnchorScaleAndRotation) {
    harness::Harness h;
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(100, 100);
    Rect box = n->getBoundingBox();
    // The anchor point sits at the position, so the box starts at 100 - 0.5 * 40 = 80 and 100 -
    // 0.5 * 20 = 90.
    EXPECT_FLOAT_EQ(box.getMinX(), 80);
    EXPECT_FLOAT_EQ(box.getMinY(), 90);
    n->setScaleX(2.f);
    EXPECT_FLOAT_EQ(n->getBoundingBox().size.width, 80);
    // The scale is put back first, so that the quarter turn simply swaps 40 x 20 into 20 x 40.
    n->setScaleX(1.f);
    n->setRotation(90);
    box = n->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 40, 1e-3);
    // Clockwise: the node's +x axis points down the screen.
    Vec2 right = n->convertToWorldSpace(Vec2(40, 10));
    // The point (40, 10) lies 20 to the right of the anchor at (20, 10). Turned clockwise with y
    // pointing up, that becomes 20 below it: (100, 100 - 20).
    EXPECT_NEAR(right.x, 100, 1e-3);
    EXPECT_NEAR(right.y, 80, 1e-3);
}
