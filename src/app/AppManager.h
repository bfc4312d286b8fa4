// Owns the application data and the run flags, and forwards scene requests to the scene manager.
#pragma once

#include "app/BaseAppData.h"
#include "app/KZSingleton.h"

class BaseScene;

class AppManager : public KZSingleton<AppManager> {
public:
    ~AppManager();
    AppManager(const AppManager&) = delete;
    AppManager& operator=(const AppManager&) = delete;

    /// Takes ownership of data (an earlier one is deleted).
    void setAppData(BaseAppData* data);
    /// The application data (an AppData), or null before start-up.
    BaseAppData* getAppData() const { return appData; }
    /// Scene request by id (see SceneManager::loadScene).
    void loadScene(int sceneId, void* data);
    /// Runs a ready scene (see SceneManager::loadScene).
    void loadScene(int sceneId, BaseScene* scene);

    /// A first scene has been run; later scenes replace the running one.
    bool sceneStarted = false;
    /// The run is frozen (popups, the world layer).
    bool paused = false;
    /// The app went to the background during the game; the game scene consumes it.
    bool resumePending = false;

private:
    friend class KZSingleton<AppManager>;
    AppManager() = default;
    BaseAppData* appData = nullptr;
};
