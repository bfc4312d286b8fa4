// Scene 1: the title picture, which hands over to the game scene after its fade.
#pragma once

#include "app/BaseScene.h"

class LogoScene : public BaseScene {
public:
    LogoScene() = default;
    ~LogoScene() override = default;

    /// Scene initialisation and the per-frame update.
    bool init() override;
    /// Adds the logo layer and reports the screen to analytics.
    void onEnter() override;
    void onExit() override;
    /// Drives the logo layer one step per frame (the pause flag does not apply here).
    void update(float dt) override;
};
