// Scene runner by id.
#include "app/SceneManager.h"

#include "app/AppManager.h"
#include "app/BaseScene.h"
#include "engine/core/Director.h"

// Runs scenes and owns the controller that builds them. A request by id goes to the controller,
// which can come back with a built scene through the other loadScene overload; that one
// initialises the scene and gives it to the director.
SceneManager::~SceneManager() {
    delete sceneController;
    sceneController = nullptr;
}

void SceneManager::setSceneController(BaseSceneController* controller) {
    if (controller == sceneController) return;
    delete sceneController;
    sceneController = controller;
}

void SceneManager::loadScene(int sceneId, void* data) {
    if (!sceneController) return;
    // Recorded before the controller runs, so the id stays even if no scene is built.
    currentSceneId = sceneId;
    sceneController->loadScene(sceneId, data);
}

void SceneManager::loadScene(int sceneId, BaseScene* scene) {
    if (!scene) return;
    currentSceneId = sceneId;
    scene->initScene();
    AppManager* app = AppManager::getInstance();
    engine::Director* director = engine::Director::getInstance();
    if (!app->sceneStarted) {
        director->runWithScene(scene);
        app->sceneStarted = true;
    } else {
        director->replaceScene(scene);
    }
    // The director now holds the only lasting reference.
    scene->autorelease();
}
