// Application data owner and scene request forwarder.
#include "app/AppManager.h"

#include "app/SceneManager.h"

// Holds the single application data object, deleting it when replaced or at destruction, and
// passes scene requests on unchanged.
AppManager::~AppManager() {
    delete appData;
    appData = nullptr;
}

void AppManager::setAppData(BaseAppData* data) {
    // Without this test, setting the same object again would delete it and keep a dangling
    // pointer.
    if (data == appData) return;
    delete appData;
    appData = data;
}

void AppManager::loadScene(int sceneId, void* data) {
    SceneManager::getInstance()->loadScene(sceneId, data);
}

void AppManager::loadScene(int sceneId, BaseScene* scene) {
    SceneManager::getInstance()->loadScene(sceneId, scene);
}
