// Scene base: key routing and banner re-layout.
#include "app/BaseScene.h"

#include "app/BaseLayer.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/ResolutionUtil.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"

// Connects a scene to key input and to the game's own events while it is entered. Entering
// registers a key listener and a handler for the UI reset event; that event runs resetUIHandler,
// then resetResolution, which moves the scene and asks each direct child layer to lay itself out
// again. Derived scenes override the empty key and per-frame hooks.
bool BaseScene::init() {
    engine::Scene::init();
    setPosition(0.f, 0.f);
    return true;
}

bool BaseScene::initScene() {
    // The call is virtual, so a derived scene's own init runs from here.
    init();
    return true;
}

void BaseScene::onEnter() {
    engine::Scene::onEnter();
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleased(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // The dispatcher ignores a repeated registration of the same name, target and handler, so this
    // handler is held once per scene.
    KZGameEventDispatcher::getInstance()->addEventListener(GameEvents::RESET_UI, this,
                                                           &BaseScene::resetUIHandler);
}

void BaseScene::onExit() {
    // At process teardown the dispatcher is gone before the director drops its scene.
    if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
        dispatcher->removeEventListener(GameEvents::RESET_UI, this);
    engine::Scene::onExit();
}

void BaseScene::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    engine::Scene::draw(renderer, transform, opacity);
}

void BaseScene::sceneProcess(float) {}

void BaseScene::onKeyReleased(engine::KeyCode, engine::Event*) {}

void BaseScene::resetUIHandler(KZEvent*) {
    resetResolution();
}

void BaseScene::resetResolution() {
    float height = ResolutionUtil::getAdHeight();
    // A banner height of 100 puts the scene at y = 50; with no banner it returns to 0. The
    // position is set outright, so repeated events do not add up.
    setPosition(0.f, height != 0.f ? height * 0.5f : 0.f);
    // Copy: a layer's re-layout must not disturb the walk.
    std::vector<engine::Node*> children = getChildren();
    // Children that are not a BaseLayer are skipped, and layers nested deeper are not reached from
    // here.
    for (engine::Node* child : children) {
        if (auto* layer = dynamic_cast<BaseLayer*>(child)) layer->resetUI();
    }
}
