// The game's scenes by id: 1 the logo screen, 2 the game.
#pragma once

#include "app/BaseSceneController.h"

class BaseScene;

class SceneController : public BaseSceneController {
public:
    /// Scene ids of the game.
    enum { SCENE_LOGO = 1, SCENE_GAME = 2 };

    bool init() { return true; }
    /// Builds the scene of the id and runs it through the scene manager; unknown ids do nothing.
    void loadScene(int sceneId, void* data) override;
    /// The scene of the id, constructed and not yet initialised; null for an unknown id.
    static BaseScene* typeToScene(int sceneId);
};
