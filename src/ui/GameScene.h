// Scene 2, where the game is played: the world and the HUD under the popups, the per-frame step
// of both layers unless the run is paused, back-key routing to the open popup, and the pause menu
// on return from the background.
#pragma once

#include "app/BaseScene.h"

class GameScene : public BaseScene {
public:
    GameScene() = default;
    ~GameScene() override = default;

    /// Scene initialisation and the per-frame update.
    bool init() override;
    /// Adds the world, the HUD, the title menu and the waiting popup; starts the ads and the music.
    void onEnter() override;
    void onExit() override;
    /// Opens the pause menu after a return from the background, then steps the world and the HUD
    /// unless the run is paused.
    void update(float dt) override;
    /// The back key goes to the topmost popup in a fixed order, or opens the pause menu.
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
    /// The host's middle banner has this size: passed to the continue popup and the exit question.
    void resizeWindow(int width, int height);

    /// Popup types the back key looks for, in the order it looks.
    static constexpr int kBackKeyOrder[] = {9, 8, 7, 6, 5, 4, 3, 10};
};
