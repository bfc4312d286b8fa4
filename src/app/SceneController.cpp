// The game's scene table.
#include "app/SceneController.h"

#include "app/SceneManager.h"
#include "ui/GameScene.h"
#include "ui/LogoScene.h"

namespace {
// Builds the scene for an id from a table of factories and passes it to the scene manager to run.
// An id outside the table leaves the running scene alone.
BaseScene* makeLogoScene() {
    return new LogoScene();
}

BaseScene* makeGameScene() {
    return new GameScene();
}

struct SceneEntry {
    int id;
    BaseScene* (*make)();
};
// One line per scene.
const SceneEntry kScenes[] = {
    {SceneController::SCENE_LOGO, &makeLogoScene},
    {SceneController::SCENE_GAME, &makeGameScene},
};
}  // namespace

BaseScene* SceneController::typeToScene(int sceneId) {
    for (const SceneEntry& entry : kScenes) {
        if (entry.id == sceneId) return entry.make();
    }
    return nullptr;
}

void SceneController::loadScene(int sceneId, void*) {
    BaseScene* scene = typeToScene(sceneId);
    if (!scene) return;
    // The BaseScene pointer picks the overload that runs a scene; the other would call back here.
    SceneManager::getInstance()->loadScene(sceneId, scene);
}
