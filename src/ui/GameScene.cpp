// The game scene.
#include "ui/GameScene.h"

#include "KZEngine/SoundManager.h"
#include "app/AppManager.h"
#include "app/BaseLayer.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "platform/platformHelper.h"
#include "ui/MenuLayer.h"

#include <cstdint>

namespace {
// Runs the play screen: entering it loads the world and UI layers, the menu and the waiting popup,
// and update then drives the two game layers while the shared pause flag is clear. The popups set
// or clear that flag, and a pending resume turns into a pause menu here. Back keys and banner
// sizes are routed to whichever popups are open. Menu modes are passed as integers packed into the
// data pointer, so the receiver must cast them back and never dereference them.
void* modeData(int mode) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(mode));
}

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// Whether any popup (the menu up to the waiting popup) is open on the running scene.
bool anyPopupOpen(LayerManager* layers) {
    // Relies on the popup types being consecutive numbers from the menu to the waiting popup; a
    // popup type outside that range would not be noticed.
    for (int type = LayerController::LAYER_MENU; type <= LayerController::LAYER_WAITING; ++type) {
        if (layers->getPopupLayer(type)) return true;
    }
    return false;
}
}  // namespace

bool GameScene::init() {
    BaseScene::init();
    scheduleUpdate();
    return true;
}

void GameScene::onEnter() {
    BaseScene::onEnter();
    engine::log("GameScene : onEnter");
    LayerManager* layers = LayerManager::getInstance();
    layers->loadLayer(this, LayerController::LAYER_GAME_TILED);
    layers->loadLayer(this, LayerController::LAYER_GAME_UI);
    layers->loadPopupLayer(this, LayerController::LAYER_MENU, nullptr);
    layers->loadWaitngPopupLayer();
    platformHelper::AD_ShowIntersitial();
    platformHelper::AD_ShowBanner();
    SoundManager::getInstance()->playBackgroundMusic("sound/bg_theme1.mp3", true);
}

void GameScene::onExit() {
    BaseScene::onExit();
    engine::log("onExit");
}

void GameScene::update(float dt) {
    BaseScene::update(dt);
    AppManager* app = AppManager::getInstance();
    // Handled ahead of the pause check below, since a request may arrive while the run is already
    // paused and must still be cleared.
    if (app->resumePending) {
        LayerManager* layers = LayerManager::getInstance();
        // Whatever popup is open already holds the run; only open play gets the pause menu.
        if (!anyPopupOpen(layers)) {
            app->paused = true;
            layers->loadPopupLayer(runningScene(), LayerController::LAYER_MENU,
                                   modeData(MenuLayer::MENU_PAUSE));
        }
        // Cleared even when an open popup made the menu unnecessary, or the menu would appear as
        // soon as that popup closed.
        app->resumePending = false;
    }
    // A pause set just above takes effect in this same frame, so the layers do not advance under
    // the new menu.
    if (app->paused) return;
    // The tiled layer advances before the UI layer. A layer that is not loaded gives null and is
    // skipped.
    for (int tag : {LayerController::LAYER_GAME_TILED, LayerController::LAYER_GAME_UI}) {
        if (auto* layer = dynamic_cast<BaseLayer*>(getChildByTag(tag))) layer->updateLayer(dt);
    }
}

void GameScene::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode != engine::KeyCode::KEY_BACK && keyCode != engine::KeyCode::KEY_ESCAPE) return;
    LayerManager* layers = LayerManager::getInstance();
    // While the waiting popup is up the key is dropped, and no popup beneath it hears of it.
    if (layers->getPopupLayer(LayerController::LAYER_WAITING)) return;
    // The order of this list decides who gets the key when several popups are open: the first one
    // found takes it, even if its handler does nothing.
    for (int type : kBackKeyOrder) {
        if (BaseLayer* popup = layers->getPopupLayer(type)) {
            popup->backButtonEvent();
            return;
        }
    }
    AppData* data = AppData::current();
    // During the first-run tutorial the world owns the pause flag; the menu would fight it.
    if (data && data->getUserData()->tutorial)
        layers->loadPopupLayer(runningScene(), LayerController::LAYER_MENU, modeData(MenuLayer::MENU_PAUSE));
}

// Only the two popups that lay themselves out around the middle banner are told; with neither open
// the size is dropped.
void GameScene::resizeWindow(int width, int height) {
    LayerManager* layers = LayerManager::getInstance();
    for (int type : {LayerController::LAYER_CONTINUE_MESSAGE, LayerController::LAYER_APP_END_MESSAGE}) {
        if (BaseLayer* popup = layers->getPopupLayer(type)) popup->resizeWindow(width, height);
    }
}
