// Runs the scenes and the frame loop: fixed steps of the animation interval, one draw per frame.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

class Director {
public:
    enum class Projection { _2D, _3D };
    static constexpr int MAX_CATCH_UP_STEPS = 4;

    /// The process-wide director (created on first use).
    static Director* getInstance();
    /// Destroys the director, its scene, services and view.
    static void destroyInstance();
    /// The director if it exists, without creating it (for destructors running late).
    static Director* getInstanceIfExists();

    /// The view that gives the window size, or null.
    GLView* getOpenGLView() const { return _view; }
    /// Installs the view (retained).
    void setOpenGLView(GLView* view);
    /// Projection mode (only 2D drawing exists).
    void setProjection(Projection projection) { _projection = projection; }
    Projection getProjection() const { return _projection; }
    /// Frame statistics overlay on or off.
    void setDisplayStats(bool display) { _displayStats = display; }
    bool isDisplayStats() const { return _displayStats; }
    /// Seconds per game step (default 1/60).
    void setAnimationInterval(double interval) { _animationInterval = interval; }
    double getAnimationInterval() const { return _animationInterval; }

    /// The window size in pixels (the view's frame size).
    Size getWinSize() const;
    /// The visible size (same as the window size: no design-resolution policy).
    Size getVisibleSize() const { return getWinSize(); }
    /// The visible origin (always zero).
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    /// Pixels per point (always 1).
    float getContentScaleFactor() const { return 1.f; }

    /// Runs the first scene (it enters at the start of the next step).
    void runWithScene(Scene* scene);
    /// Replaces the running scene without transition, at the start of the next step.
    void replaceScene(Scene* scene);
    /// The scene being shown, or null.
    Scene* getRunningScene() const { return _runningScene; }

    /// Stops game updates (drawing goes on).
    void pause() { _paused = true; }
    /// Resumes game updates.
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    /// Stops the frame loop: mainLoop does nothing until startAnimation.
    void stopAnimation() { _animating = false; }
    /// Restarts the frame loop (the time spent stopped is not made up).
    void startAnimation();
    bool isAnimating() const { return _animating; }
    /// Ends the director: the running scene exits at the next loop and isEnded becomes true.
    void end() { _endRequested = true; }
    /// Whether end has taken effect.
    bool isEnded() const { return _ended; }

    /// What a host does around each fixed step (either may be empty): before hands the game the
    /// step's input and returns false to take no step (the host's run is over); after sees the
    /// state the step left.
    struct StepHooks {
        std::function<bool()> before;
        std::function<void()> after;
    };
    /// Installs the hooks every later step runs with (empty hooks: none).
    void setStepHooks(StepHooks hooks) { _hooks = std::move(hooks); }

    /// One frame of the real loop, the one fixed-step rule of every host: makes up the steps due
    /// for elapsedSeconds of real time (at most MAX_CATCH_UP_STEPS; time beyond them is dropped),
    /// then draws once if a step was taken. A run so depends on its inputs, not on how fast it was
    /// drawn. Returns the number of steps taken.
    int mainLoop(double elapsedSeconds);
    /// Real time until mainLoop has the next step due (for a host that sleeps between frames).
    double getTimeToNextStep() const { return std::max(0.0, _animationInterval - _accumulator); }
    /// One fixed step and one draw, as the tests run the game.
    void stepFrame();
    /// One fixed step (with the hooks) without drawing; false when none was taken.
    bool step();
    /// Draws the running scene once.
    void drawScene();
    /// Number of steps taken.
    unsigned getTotalFrames() const { return _totalFrames; }
    /// Whether a step is running now (false between frames, e.g. while input is delivered).
    bool isInStep() const { return _inStep; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    /// The drawing backend (a null renderer until another is installed; not owned).
    Renderer* getRenderer() const;
    void setRenderer(Renderer* renderer) { _renderer = renderer; }

private:
    Director();
    ~Director();
    void setNextScene();
    void purge();

    GLView* _view = nullptr;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
    Renderer* _renderer = nullptr;
    Renderer* _nullRenderer;
    StepHooks _hooks;
    Projection _projection = Projection::_2D;
    double _animationInterval = 1.0 / 60.0;
    double _accumulator = 0.0;
    unsigned _totalFrames = 0;
    bool _displayStats = false;
    bool _paused = false;
    bool _animating = true;
    bool _endRequested = false;
    bool _ended = false;
    bool _inStep = false;
};

}  // namespace engine
