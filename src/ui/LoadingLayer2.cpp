// The waiting popup.
#include "ui/LoadingLayer2.h"

#include "KZEngine/ProgressCircleNode.h"
#include "app/ResolutionUtil.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Sprite.h"

// Builds the popup's pictures in init and arms its touch barrier in onEnter, where the listener
// asks onTouchBegan about each new touch.
bool LoadingLayer2::init() {
    if (!BaseLayer::init()) return false;
    createPopupBg(engine::Size(960.f, 640.f), false, ResolutionUtil::getCenter());
    // A spinner that cannot be created is left out, and the popup still shows its inner picture.
    if (ProgressCircleNode* spinner =
            ProgressCircleNode::create("spinner.png", engine::Color4B(255, 255, 255, 255)))
        popupBody->addChild(spinner);
    popupBody->addChild(engine::Sprite::create("spinner_in.png"));
    return true;
}

void LoadingLayer2::onEnter() {
    BaseLayer::onEnter();
    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    // Priority follows the scene graph, so this layer is asked before the nodes drawn beneath it.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  this);
}

void LoadingLayer2::onExit() {
    BaseLayer::onExit();
}

// Swallowing applies only to touches the listener claims, so returning false would let them
// through.
bool LoadingLayer2::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}
