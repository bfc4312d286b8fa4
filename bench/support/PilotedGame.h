// The real game as the desktop program runs it headless (desktop host, autopilot at the
// controls, fixed 1/60 s steps) on a seed and a fresh data directory, for benchmarks that need
// the game's own frames and steps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Types.h"

class AppDelegate;
class DesktopHost;
class GameTiledLayer;
namespace desktop {
class Autopilot;
class InputMapper;
}  // namespace desktop
namespace engine {
class Renderer;
}

namespace bench {

class PilotedGame {
public:
    /// Starts the game on seed, drawing (when drawScene is called) into renderer (not owned).
    PilotedGame(uint32_t seed, engine::Renderer* renderer);
    ~PilotedGame();
    PilotedGame(const PilotedGame&) = delete;
    PilotedGame& operator=(const PilotedGame&) = delete;

    /// The pilot looks and acts, then the game takes one step; false once the game has ended.
    bool step() {
        act();
        return advance();
    }
    /// The pilot looks at the screen and acts (touches, tilt) for one step.
    void act();
    /// The game takes one step; false once the game has ended.
    bool advance();
    /// Draws the running scene into the renderer.
    void drawScene();
    /// The world layer of the running scene, or null.
    GameTiledLayer* world() const;
    /// Whether a run is being played: a player that is not dying.
    bool playing() const;
    static engine::Size frameSize() { return engine::Size(640.f, 960.f); }

private:
    std::string _dataDir;
    std::unique_ptr<DesktopHost> _host;
    std::unique_ptr<desktop::InputMapper> _input;
    std::unique_ptr<desktop::Autopilot> _pilot;
    AppDelegate* _app = nullptr;
};

}  // namespace bench
