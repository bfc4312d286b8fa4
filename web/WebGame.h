// The game in the page, as the phone's glue runs it on Android: a WebGL 1 context on the canvas
// drawn by the ES 2 renderer, the canvas at the viewport's size in device pixels (laid out again
// when it changes), the frame loop on the browser's animation frames through the director's fixed
// steps, the menus' focus ring over the frame, the page going hidden and visible as background and
// foreground, sound through Web Audio, the data directory on IndexedDB, and the exit question's yes
// ending the game on a page that says so.
#pragma once

#include <memory>

#include "web/PageOptions.h"

namespace engine {
class Application;
class GlesRenderer;
}  // namespace engine
namespace desktop {
class Autopilot;
}

namespace web {

class WebHost;
class WebInput;

class WebGame {
public:
    explicit WebGame(const PageOptions& options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    /// Starts the game; false (and a line in the console) when it cannot.
    bool start();
    /// One animation frame at the browser's clock (milliseconds): the steps due, and one draw.
    /// Returns false once the game has ended (it has been torn down then).
    bool frame(double nowMs);
    /// The canvas's size in the viewport changed: the frame follows and the game is laid out again.
    void layOut();
    /// The page was hidden (true) or shown again (false).
    void background(bool hidden);
    /// The WebGL context came back after the browser took it: the renderer makes its objects again.
    void contextRestored();

private:
    bool makeContext();
    // The menus' focus ring over the frame just drawn, while it shows.
    void drawFocusRing();
    void tearDown();

    PageOptions _options;
    int _context = 0;  // the WebGL context's handle
    std::unique_ptr<engine::GlesRenderer> _renderer;
    std::unique_ptr<WebInput> _input;
    std::unique_ptr<WebHost> _host;
    std::unique_ptr<desktop::Autopilot> _pilot;
    engine::Application* _app = nullptr;
    double _lastMs = -1.0;
    bool _hidden = false;
    bool _down = false;
};

}  // namespace web
