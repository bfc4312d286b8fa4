// The game's application object: the platform layer calls its three lifecycle hooks.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    /// The one application object, or null.
    static Application* getInstance();
    /// Start-up hook: build the first scene; returns true when the game can run.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The app went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The app came back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    /// The view's frame has taken a new size (multi-window, a folding phone) while the game runs;
    /// an application with nothing to lay out again keeps this default.
    virtual void applicationScreenSizeChanged(int /*width*/, int /*height*/) {}
};

}  // namespace engine
