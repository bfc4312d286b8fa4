// Runs scenes by id through its controller; remembers the id last requested.
#pragma once

#include "app/BaseSceneController.h"
#include "app/KZSingleton.h"

class BaseScene;

class SceneManager : public KZSingleton<SceneManager> {
public:
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Takes ownership of controller (an earlier one is deleted).
    void setSceneController(BaseSceneController* controller);
    BaseSceneController* getSceneController() const { return sceneController; }
    /// Without a controller nothing happens; otherwise records the id and asks the controller.
    void loadScene(int sceneId, void* data);
    /// Runs a ready scene: first scene of the process, or replacing the running one. Null: nothing.
    void loadScene(int sceneId, BaseScene* scene);
    /// The id of the scene last requested (0 before any).
    int getCurrentSceneId() const { return currentSceneId; }

private:
    friend class KZSingleton<SceneManager>;
    SceneManager() = default;
    int currentSceneId = 0;
    BaseSceneController* sceneController = nullptr;
};
