// Builds a scene from its id; the game's controller is SceneController.
#pragma once

class BaseSceneController {
public:
    virtual ~BaseSceneController() = default;
    /// Builds scene sceneId and hands it to the scene manager; the base does nothing.
    virtual void loadScene(int sceneId, void* data);
};
