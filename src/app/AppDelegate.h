// The game's application object: start-up, background and foreground hooks, and the teardown
// of every process-wide manager in a fixed order.
#pragma once

#include "engine/platform/Application.h"

class AppDelegate : public engine::Application {
public:
    /// The view created when the platform has installed none.
    static constexpr const char* VIEW_NAME = "IcicleHopper";
    /// The design canvas.
    static constexpr float DESIGN_WIDTH = 640.f;
    static constexpr float DESIGN_HEIGHT = 960.f;

    AppDelegate() = default;
    /// Tears the game down (see teardown).
    ~AppDelegate() override;

    /// Builds the view settings, the saved state, the managers and the data; runs the logo scene.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, pauses the music and the scene runner, notes a pending pause menu.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop, resumes the music and the scene runner.
    void applicationWillEnterForeground() override;
    /// Lays every entered scene out again for the new window.
    void applicationScreenSizeChanged(int width, int height) override;

    /// Deletes each manager that exists, in dependency order, then shuts the audio engine down.
    /// Safe to run again: managers already gone are skipped.
    static void teardown();
};
