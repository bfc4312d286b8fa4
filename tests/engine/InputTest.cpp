// Input delivery: scene-graph priority, swallowing popups over all-at-once listeners,
// buttons ending only inside, keys and acceleration.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "tests/support/Harness.h"

using namespace engine;
using TouchType = ui::Widget::TouchEventType;

namespace {

// A running scene with one layer at the bottom that counts the touches reaching it. The harness is
// declared first, so it exists before any node is created and is destroyed last. The listener
// captures this, so a World must stay where it was constructed.
struct World {
    harness::Harness h;
    Scene* scene = nullptr;
    Layer* world = nullptr;
    int worldTouches = 0;

    World() {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The director takes up the scene at its next step; without this frame the scene would not
        // be running yet, and its listeners would get no touches.
        h.runFrames(1);
        world = Layer::create();
        scene->addChild(world, 0);
        auto* all = EventListenerTouchAllAtOnce::create();
        // Adds the number of touches, not of calls, since one call may bring several fingers.
        all->onTouchesBegan = [this](const std::vector<Touch*>& t, Event*) { worldTouches += int(t.size()); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(all, world);
    }

    // A modal popup: its one-by-one listener accepts every touch and swallows it.
    Layer* openPopup(int* received) {
        Layer* popup = Layer::create();
        // The child count serves as z order and puts each popup above those before it: the first
        // gets 1, over the world layer at 0, the second gets 2.
        scene->addChild(popup, scene->getChildrenCount());
        auto* modal = EventListenerTouchOneByOne::create();
        modal->setSwallowTouches(true);
        modal->onTouchBegan = [received](Touch*, Event*) {
            ++*received;
            // Returning true claims the touch; being claimed, it is swallowed and goes to no
            // listener further down.
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(modal, popup);
        return popup;
    }
};

}  // namespace

// The first tap proves that the world does receive touches, so its unchanged count under the popup
// means something. Removing the popup takes its listener along, and the world counts again.
TEST(Input, SwallowingPopupHidesTouchesFromTheAllAtOnceListenerBelow) {
    World w;
    w.h.tap(Vec2(100, 100));
    EXPECT_EQ(w.worldTouches, 1);
    int popupTouches = 0;
    Layer* popup = w.openPopup(&popupTouches);
    w.h.tap(Vec2(100, 100));
    EXPECT_EQ(popupTouches, 1);
    EXPECT_EQ(w.worldTouches, 1);
    popup->removeFromParent();
    w.h.tap(Vec2(100, 100));
    EXPECT_EQ(w.worldTouches, 2);
    EXPECT_EQ(popupTouches, 1);
}

TEST(Input, ListenerOfTheNodeDrawnOnTopReceivesFirst) {
    World w;
    int lowerTouches = 0, upperTouches = 0;
    w.openPopup(&lowerTouches);
    Layer* upper = w.openPopup(&upperTouches);
    w.h.tap(Vec2(10, 10));
    EXPECT_EQ(upperTouches, 1);
    EXPECT_EQ(lowerTouches, 0);
    // Order follows the current z order, not the order of registration: at -5 this popup falls
    // below the other one at 1, which now swallows the tap.
    upper->setLocalZOrder(-5);  // now drawn below the other popup
    w.h.tap(Vec2(10, 10));
    EXPECT_EQ(lowerTouches, 1);
    EXPECT_EQ(upperTouches, 1);
}

TEST(Input, ListenersOfNodesOutsideTheRunningSceneReceiveNothing) {
    World w;
    int touches = 0;
    Layer* popup = w.openPopup(&touches);
    // Keeps the popup alive once the scene lets go of it, so that its listener is silent because
    // the node is detached, not because it was destroyed.
    popup->retain();
    w.scene->removeChild(popup, false);
    w.h.tap(Vec2(10, 10));
    EXPECT_EQ(touches, 0);
    // A detached popup does not swallow either: the tap passes on to the world.
    EXPECT_EQ(w.worldTouches, 1);
    popup->release();
}

TEST(Input, ButtonEndsOnlyWhenReleasedInsideAndSwallowsItsTouch) {
    World w;
    int popupTouches = 0;
    Layer* popup = w.openPopup(&popupTouches);
    auto* button = ui::Button::create("missing-normal.png");
    // The size is set by hand because the image does not exist and so cannot supply one.
    button->setContentSize(Size(100, 60));
    button->setPosition(320, 480);
    popup->addChild(button);
    std::vector<TouchType> events;
    button->addTouchEventListener([&](Ref*, TouchType t) { events.push_back(t); });

    w.h.tap(Vec2(320, 480));
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    // The button lies above its popup and swallows the touch, so the popup's own listener does not
    // count it.
    EXPECT_EQ(popupTouches, 0);

    events.clear();
    w.h.touchDown(Vec2(320, 480));
    // The finger leaves the button before it is lifted, so the press ends as CANCELED and a
    // handler waiting for ENDED does nothing.
    w.h.touchMove(Vec2(600, 900));
    w.h.touchUp(Vec2(600, 900));
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::MOVED, TouchType::CANCELED}));

    events.clear();
    button->setEnabled(false);
    w.h.tap(Vec2(320, 480));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(popupTouches, 1);  // a disabled button lets the touch fall to the popup
    // Still zero after all three touches: the button swallowed the first two, and the popup the
    // one that the disabled button let through.
    EXPECT_EQ(w.worldTouches, 0);
}

TEST(Input, ButtonFollowsOneTouchAndSwallowsASecondFinger) {
    World w;
    auto* button = ui::Button::create("missing.png");
    button->setContentSize(Size(100, 60));
    button->setPosition(320, 480);
    // Placed straight on the world layer with no popup between, so a finger the button failed to
    // swallow would show up in worldTouches.
    w.world->addChild(button);
    std::vector<TouchType> events;
    button->addTouchEventListener([&](Ref*, TouchType t) { events.push_back(t); });

    // Both fingers on the button, released in either order: one press, nothing reaches the world.
    for (bool firstUpFirst : {true, false}) {
        SCOPED_TRACE(firstUpFirst ? "first finger up first" : "second finger up first");
        events.clear();
        w.h.touchDown(Vec2(320, 480), 1);
        w.h.touchDown(Vec2(330, 470), 2);
        EXPECT_TRUE(button->isHighlighted());
        // In the second round the finger lifted first is the one the button does not follow; its
        // release must add no event of its own.
        w.h.touchUp(Vec2(320, 480), firstUpFirst ? 1 : 2);
        w.h.touchUp(Vec2(330, 470), firstUpFirst ? 2 : 1);
        EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
        EXPECT_FALSE(button->isHighlighted());
    }
    EXPECT_EQ(w.worldTouches, 0);

    // A touch that begins beside the button and is released on it is no press.
    events.clear();
    // It begins on the world, which counts it there; sliding onto the button does not hand it
    // over, so the button sends nothing.
    w.h.touchDown(Vec2(100, 100), 3);
    w.h.touchMove(Vec2(320, 480), 3);
    w.h.touchUp(Vec2(320, 480), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(w.worldTouches, 1);
}

TEST(Input, ButtonHandlerMayCloseItsOwnPopup) {
    World w;
    int popupTouches = 0;
    Layer* popup = w.openPopup(&popupTouches);
    auto* button = ui::Button::create("missing.png");
    button->setContentSize(Size(100, 60));
    button->setPosition(320, 480);
    popup->addChild(button);
    button->addTouchEventListener([popup](Ref*, TouchType t) {
        // Removes the popup together with the button whose event is still being delivered, so the
        // dispatch has to survive losing its own node. The popup pointer must not be used after
        // this.
        if (t == TouchType::ENDED) popup->removeFromParent();
    });
    w.h.tap(Vec2(320, 480));
    // Only the world layer is left.
    EXPECT_EQ(w.scene->getChildrenCount(), 1);
    w.h.runFrames(1);
    // The same spot now belongs to the world. A count of exactly 1 shows that the first tap was
    // swallowed and that no listener of the closed popup remains.
    w.h.tap(Vec2(320, 480));
    EXPECT_EQ(w.worldTouches, 1);
}

TEST(Input, KeysAndAccelerationReachTheirListeners) {
    World w;
    std::vector<int> released;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode c, Event*) { released.push_back(static_cast<int>(c)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, w.world);
    w.h.pressKey(KeyCode::KEY_BACK);
    // Pins the numeric value of KEY_BACK as well as its delivery, so renumbering the key codes
    // would fail here.
    EXPECT_EQ(released, std::vector<int>{8});

    double seen = 0;
    auto* tilt = EventListenerAcceleration::create([&](Acceleration* a, Event*) { seen = a->x; });
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(tilt, w.world);
    // While the accelerometer is off a tilt is dropped, so seen keeps its initial 0; the same tilt
    // arrives once it is on. 0.5 is exact in binary, which allows the plain comparison.
    Device::setAccelerometerEnabled(false);
    w.h.tilt(0.5);
    EXPECT_EQ(seen, 0);
    Device::setAccelerometerEnabled(true);
    w.h.tilt(0.5);
    EXPECT_EQ(seen, 0.5);
}
