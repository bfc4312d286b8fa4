// The logo scene.
#include "ui/LogoScene.h"

#include "app/BaseLayer.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "engine/base/Log.h"
#include "platform/platformHelper.h"

bool LogoScene::init() {
    BaseScene::init();
    scheduleUpdate();
    return true;
}

void LogoScene::onEnter() {
    BaseScene::onEnter();
    engine::log("LogiScene : onEnter");
    LayerManager::getInstance()->loadLayer(this, LayerController::LAYER_LOGO);
    // The facade forwards to the Android helper unless a desktop or test host is installed.
    platformHelper::GA_TrackScene("TITLE_SCENE");
}

void LogoScene::onExit() {
    BaseScene::onExit();
    engine::log("onExit");
}

void LogoScene::update(float dt) {
    BaseScene::update(dt);
    if (auto* layer = dynamic_cast<BaseLayer*>(getChildByTag(LayerController::LAYER_LOGO)))
        layer->updateLayer(dt);
}
