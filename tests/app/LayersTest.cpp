// Scenes by id, layers and popups by type id, the waiting popup and the popup frame.
#include <gtest/gtest.h>

#include "app/AppManager.h"
#include "app/BaseLayer.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "app/SceneManager.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Scale9Sprite.h"
#include "tests/support/GameHarness.h"
#include "ui/LoadingLayer2.h"
#include "ui/LogoScene.h"

using harness::GameHarness;

namespace {

// The game on its logo screen, entered.
class Layers : public ::testing::Test {
protected:
    // The first frame enters the logo scene. Each test therefore starts with a running scene that
    // holds one child, the logo layer.
    void SetUp() override { game.runFrames(1); }
    LayerManager* layers() { return LayerManager::getInstance(); }
    // Looked up on each call, because some tests replace the running scene and a stored pointer
    // would go stale.
    engine::Scene* scene() { return game.runningScene(); }
    GameHarness game;
};

TEST_F(Layers, EachNewLayerOrPopupGoesAboveEverythingPresent) {
    ASSERT_EQ(scene()->getChildrenCount(), 1);  // the logo layer, z 0
    BaseLayer* second = layers()->loadLayer(scene(), LayerController::LAYER_LOGO);
    BaseLayer* third = layers()->loadPopupLayer(LayerController::LAYER_WAITING);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // The z order is the number of children already in the parent: one gives 1 here, two give 2
    // for the popup.
    EXPECT_EQ(second->getLocalZOrder(), 1);
    EXPECT_EQ(third->getLocalZOrder(), 2);  // as a popup the waiting type follows the count rule
    EXPECT_EQ(third->getTag(), LayerController::LAYER_WAITING);
    EXPECT_EQ(third->getParentScene(), scene());
    EXPECT_EQ(scene()->getChildren().back(), third);
}

TEST_F(Layers, PopupAlreadyUpIsNotOpenedAgain) {
    // Both forms, on the scene that shows it: nothing is built or added while one is up.
    BaseLayer* first = layers()->loadPopupLayer(scene(), LayerController::LAYER_WAITING, nullptr);
    ASSERT_NE(first, nullptr);
    // The scene already shows this type, so both the form that names the scene and the one that
    // uses the running scene give null.
    EXPECT_EQ(layers()->loadPopupLayer(scene(), LayerController::LAYER_WAITING, nullptr), nullptr);
    EXPECT_EQ(layers()->loadPopupLayer(LayerController::LAYER_WAITING), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 2);
    first->removeFromParent();
    // What counts is whether the popup is in the scene now, not whether it was ever opened, so it
    // can return after being removed.
    EXPECT_NE(layers()->loadPopupLayer(LayerController::LAYER_WAITING), nullptr);
}

TEST_F(Layers, TypesOutsideTheTableGiveNullAndAddNothing) {
    for (int type : {-1, 12, 100}) {
        EXPECT_EQ(LayerController::typeToLayer(type), nullptr) << type;
        EXPECT_EQ(layers()->loadPopupLayer(scene(), type, nullptr), nullptr) << type;
    }
    EXPECT_EQ(scene()->getChildrenCount(), 1);
    // The type is valid here; the missing parent alone makes the call give null.
    EXPECT_EQ(layers()->loadLayer(nullptr, LayerController::LAYER_LOGO), nullptr);
}

TEST_F(Layers, GetPopupLayerFindsOnlyDirectChildrenOfTheRunningScene) {
    EXPECT_NE(layers()->getPopupLayer(LayerController::LAYER_LOGO), nullptr);
    EXPECT_EQ(layers()->getPopupLayer(LayerController::LAYER_WAITING), nullptr);
    engine::Node* logo = scene()->getChildByTag(LayerController::LAYER_LOGO);
    // Any node can be the parent of a layer. Placed under the logo layer, the popup type is in the
    // tree but not among the scene's own children, so the lookup must miss it.
    layers()->loadLayer(logo, LayerController::LAYER_WAITING);  // a grandchild of the scene
    EXPECT_EQ(layers()->getPopupLayer(LayerController::LAYER_WAITING), nullptr);
}

TEST_F(Layers, WaitingPopupIsShownOnceAtZElevenAndRemovedOnce) {
    layers()->removeWaitngPopupLayer();  // none shown: nothing
    layers()->loadWaitngPopupLayer();
    layers()->loadWaitngPopupLayer();
    int waiting = 0;
    // Counted by class instead of looked up by tag, since a tag lookup would return one popup even
    // if two were there.
    for (engine::Node* child : scene()->getChildren()) waiting += dynamic_cast<LoadingLayer2*>(child) ? 1 : 0;
    EXPECT_EQ(waiting, 1);
    BaseLayer* popup = layers()->getPopupLayer(LayerController::LAYER_WAITING);
    ASSERT_NE(popup, nullptr);
    // The count rule would give 1 here, with only the logo layer present. The waiting popup gets a
    // fixed 11 instead.
    EXPECT_EQ(popup->getLocalZOrder(), 11);
    layers()->removeWaitngPopupLayer();
    EXPECT_EQ(layers()->getPopupLayer(LayerController::LAYER_WAITING), nullptr);
    layers()->removeWaitngPopupLayer();
}

TEST_F(Layers, WaitingPopupRemovedByAnyoneElseIsForgotten) {
    // getWaitingPopup belongs to the concrete controller, so the manager's controller has to be
    // cast.
    auto* controller = static_cast<LayerController*>(layers()->getLayerController());
    layers()->loadWaitngPopupLayer();
    BaseLayer* popup = controller->getWaitingPopup();
    ASSERT_NE(popup, nullptr);
    popup->removeFromParent();  // not through the controller
    game.runFrames(2);          // autorelease pool drains; the controller's reference keeps it safe
    // The controller's own reference kept the object alive, so null here means that it noticed the
    // popup had left the scene.
    EXPECT_EQ(controller->getWaitingPopup(), nullptr);
    layers()->removeWaitngPopupLayer();  // nothing to remove, nothing touched
    layers()->loadWaitngPopupLayer();    // a new one can be shown
    EXPECT_NE(layers()->getPopupLayer(LayerController::LAYER_WAITING), nullptr);
}

TEST_F(Layers, WaitingPopupGoneWithItsSceneIsForgotten) {
    auto* controller = static_cast<LayerController*>(layers()->getLayerController());
    layers()->loadWaitngPopupLayer();
    // The popup is a child of the logo scene being replaced, so it leaves along with it and nobody
    // calls the remove function.
    AppManager::getInstance()->loadScene(1, static_cast<BaseScene*>(new LogoScene()));
    game.runFrames(2);  // the old scene and its children go
    EXPECT_EQ(controller->getWaitingPopup(), nullptr);
    layers()->loadWaitngPopupLayer();
    // The new popup must hang under the scene that runs now, not the one that was replaced.
    EXPECT_EQ(layers()->getPopupLayer(LayerController::LAYER_WAITING)->getParent(), game.runningScene());
}

TEST_F(Layers, WaitingPopupSwallowsTouchesMeantForTheScreenBeneath) {
    int reached = 0;
    engine::Node* logo = scene()->getChildByTag(LayerController::LAYER_LOGO);
    engine::EventListenerTouchAllAtOnce* world = engine::EventListenerTouchAllAtOnce::create();
    world->onTouchesBegan = [&](const std::vector<engine::Touch*>&, engine::Event*) { ++reached; };
    // Scene graph priority offers a touch first to listeners on nodes drawn on top, so a popup
    // above the logo layer can swallow it before this listener sees it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(world,
                                                                                                  logo);

    game.engine().tap(engine::Vec2(320.f, 480.f));
    // Without the popup the tap arrives, which proves that the listener works before its silence
    // is taken as evidence.
    EXPECT_EQ(reached, 1);
    layers()->loadWaitngPopupLayer();
    game.engine().tap(engine::Vec2(320.f, 480.f));
    // A tap near the corner checks that the whole screen is covered, not only the area around the
    // middle.
    game.engine().tap(engine::Vec2(5.f, 5.f));
    EXPECT_EQ(reached, 1);
    layers()->removeWaitngPopupLayer();
    game.engine().tap(engine::Vec2(320.f, 480.f));
    EXPECT_EQ(reached, 2);
}

TEST_F(Layers, PopupFrameFramedAndPlain) {
    BaseLayer* plain = layers()->loadLayer(scene(), LayerController::LAYER_LOGO);
    // The logo layer has children of its own, so the frame's nodes are counted and indexed from
    // here.
    int before = plain->getChildrenCount();
    plain->createPopupBg(engine::Size(500.f, 300.f), false, engine::Point(320.f, 400.f));
    ASSERT_EQ(plain->getChildrenCount(), before + 2);  // dimmer and body only
    engine::Node* body = plain->getPopupBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getChildrenCount(), 0);
    EXPECT_EQ(body->getPosition(), engine::Point(320.f, 400.f));
    EXPECT_EQ(body->getContentSize(), engine::Size(500.f, 300.f));
    // The dimmer is added before the body, so it is the first new child and lies beneath it.
    auto* dimmer = dynamic_cast<engine::DrawNode*>(plain->getChildren()[static_cast<size_t>(before)]);
    ASSERT_NE(dimmer, nullptr);
    // The dimmer stays at (320, 480) even though the body was placed at y 400, so it covers the
    // screen wherever the popup sits.
    EXPECT_EQ(dimmer->getPosition(), engine::Point(320.f, 480.f));
    EXPECT_NEAR(dimmer->getShapesBounds().size.width, 640.f, 2.f);  // plus the border

    BaseLayer* framed = layers()->loadLayer(scene(), LayerController::LAYER_LOGO);
    framed->createPopupBg(engine::Size(500.f, 300.f), true, engine::Point(320.f, 480.f));
    engine::Node* fbody = framed->getPopupBody();
    ASSERT_EQ(fbody->getChildrenCount(), 3);
    // Children are read in drawing order: the shadow lies under the clipped window, and the
    // outline goes over both.
    auto* shadow = dynamic_cast<engine::ui::Scale9Sprite*>(fbody->getChildren()[0]);
    auto* window = dynamic_cast<engine::ClippingNode*>(fbody->getChildren()[1]);
    auto* outline = dynamic_cast<engine::ui::Scale9Sprite*>(fbody->getChildren()[2]);
    // A child of another class would cast to null, so the test stops before the pointers are used.
    ASSERT_TRUE(shadow && window && outline);
    EXPECT_EQ(shadow->getTag(), 0);
    EXPECT_EQ(shadow->getOpacity(), 128);
    EXPECT_EQ(shadow->getPosition(), engine::Point(8.f, -8.f));
    EXPECT_EQ(window->getTag(), 1);
    EXPECT_EQ(outline->getTag(), 2);
    EXPECT_EQ(outline->getCapInsets().origin, engine::Point(15.f, 15.f));
    engine::Rect stencil = window->getStencil()->getShapesBounds();
    EXPECT_NEAR(stencil.origin.x, 7.5f, 1.0f);  // the border width widens the bounds a little
    // The stencil is inset 7.5 px on each side of the 500 px body: 500 - 2 * 7.5 = 485.
    EXPECT_NEAR(stencil.size.width, 485.f, 2.0f);
    ASSERT_EQ(window->getChildrenCount(), 1);
    // Half of 500 by 300, so the window's content sits in the middle of the body.
    EXPECT_EQ(window->getChildren()[0]->getPosition(), engine::Point(250.f, 150.f));
}

TEST_F(Layers, ScenesByIdFirstRunsLaterReplaceUnknownKeepsTheRunningOne) {
    engine::Scene* logo = scene();
    // The cast chooses the overload, as a bare nullptr would fit both pointer types. An unknown id
    // is still recorded as current, although the running scene stays.
    SceneManager::getInstance()->loadScene(7, static_cast<void*>(nullptr));
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 7);
    game.runFrames(1);
    EXPECT_EQ(scene(), logo);
    SceneManager::getInstance()->loadScene(1,
                                           static_cast<void*>(nullptr));  // replaces the running logo scene
    game.runFrames(1);
    EXPECT_NE(scene(), logo);
    EXPECT_NE(dynamic_cast<LogoScene*>(scene()), nullptr);
    SceneManager::getInstance()->loadScene(1, static_cast<BaseScene*>(nullptr));  // null scene: nothing
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 1);
}

TEST(LayerManagerAlone, WithoutControllersEveryCallIsANoOp) {
    // This harness starts the engine without the game, so the managers have no controllers to pass
    // calls on to.
    harness::Harness engineOnly;
    engine::Scene* s = engine::Scene::create();
    EXPECT_EQ(LayerManager::getInstance()->loadLayer(s, 0), nullptr);
    EXPECT_EQ(LayerManager::getInstance()->loadPopupLayer(0), nullptr);
    EXPECT_EQ(LayerManager::getInstance()->getPopupLayer(0), nullptr);
    LayerManager::getInstance()->loadWaitngPopupLayer();
    LayerManager::getInstance()->removeWaitngPopupLayer();
    SceneManager::getInstance()->loadScene(1, static_cast<void*>(nullptr));
    // With no controller even the id is left alone, unlike in the game, where an unknown id is
    // recorded.
    EXPECT_EQ(SceneManager::getInstance()->getCurrentSceneId(), 0);
    EXPECT_EQ(s->getChildrenCount(), 0);
    // The calls above created both managers, and they would outlive this test if they were not
    // destroyed here.
    LayerManager::destroyInstance();
    SceneManager::destroyInstance();
}

}  // namespace
