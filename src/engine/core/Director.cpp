/*
 * Drives the game from a single, lazily created object. mainLoop turns elapsed time into
 * fixed-length steps, step switches scenes and updates the scheduler, and drawScene passes the
 * running scene to a renderer. A requested scene waits in _nextScene until the next step, which
 * swaps it in before updating. An end request is also carried out by step, which purges the scenes
 * and the view and then refuses further steps.
 */
#include "engine/core/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

// Creates nothing, so it suits code that may run during teardown; the result can be null.
Director* Director::getInstanceIfExists() {
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    // Purged while g_director is still set, so the scene's exit and cleanup can reach the
    // director.
    g_director->purge();
    Director* d = g_director;
    delete d;
    g_director = nullptr;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _nullRenderer(new NullRenderer()) {
    // Actions run before every other per-frame update.
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false,
                               [this](float dt) { _actionManager->update(dt); });
}

Director::~Director() {
    // Nodes dying now still reach the director's services through getInstanceIfExists.
    AutoreleasePool::getInstance()->clear();
    // The scheduled callback captures this and uses _actionManager, so it has to go before either
    // does.
    _scheduler->unscheduleAllForTarget(_actionManager);
    delete _eventDispatcher;
    _eventDispatcher = nullptr;
    g_director = nullptr;
    _actionManager->release();
    _scheduler->release();
    delete _nullRenderer;
}

// Drops the pending scene, which was never entered and so gets no onExit, then shuts down the
// running one. The pointers are nulled, so a second call is harmless.
void Director::purge() {
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    if (_runningScene) {
        Scene* scene = _runningScene;
        _runningScene = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    AutoreleasePool::getInstance()->clear();
    if (_view) {
        _view->release();
        _view = nullptr;
    }
}

void Director::setOpenGLView(GLView* view) {
    assignRef(_view, view);
}

Size Director::getWinSize() const {
    return _view ? _view->getFrameSize() : Size::ZERO;
}

// Falls back to the null renderer, so drawScene needs no check for a missing one.
Renderer* Director::getRenderer() const {
    return _renderer ? _renderer : _nullRenderer;
}

// Both paths only park the scene in _nextScene; it is entered by the next step. A null scene is
// ignored.
void Director::runWithScene(Scene* scene) {
    if (!scene || _runningScene || _nextScene) {
        replaceScene(scene);
        return;
    }
    assignRef(_nextScene, scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    assignRef(_nextScene, scene);
}

// Needs a non-null _nextScene, which step checks. The old scene exits completely before the new
// one enters. _nextScene is cleared first, so a replaceScene made from those callbacks is kept for
// the following step.
void Director::setNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;
    if (_runningScene) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = next;  // the reference taken by replaceScene moves here
    _runningScene->onEnter();
}

void Director::startAnimation() {
    _animating = true;
    // Time left over from before does not trigger steps.
    _accumulator = 0.0;
}

bool Director::step() {
    if (_ended) return false;
    if (_endRequested) {
        purge();
        _ended = true;
        return false;
    }
    // The hook can veto the step: nothing updates and no frame is counted.
    if (_hooks.before && !_hooks.before()) return false;
    _inStep = true;
    if (_nextScene) setNextScene();
    // The update gets the fixed interval, not the measured time. Pausing skips only this call;
    // scene switches and the frame count go on.
    if (!_paused) _scheduler->update(static_cast<float>(_animationInterval));
    ++_totalFrames;
    _inStep = false;
    AutoreleasePool::getInstance()->clear();
    if (_hooks.after) _hooks.after();
    return true;
}

void Director::drawScene() {
    if (_ended) return;
    Renderer* renderer = getRenderer();
    renderer->beginFrame(getWinSize());
    if (_runningScene) _runningScene->visit(renderer, AffineTransform::IDENTITY, 255);
    renderer->endFrame();
}

// Runs one step and one draw directly, bypassing the accumulator and _animating.
void Director::stepFrame() {
    step();
    drawScene();
}

int Director::mainLoop(double elapsedSeconds) {
    if (_ended) return 0;
    if (_endRequested) {
        step();
        return 0;
    }
    if (!_animating) return 0;
    // A negative elapsed time counts as zero. With an interval of 0.02, 0.05 seconds give two
    // steps and about 0.01 is carried over to the next call.
    _accumulator += std::max(0.0, elapsedSeconds);
    int steps = 0;
    while (_accumulator >= _animationInterval && steps < MAX_CATCH_UP_STEPS) {
        // Leaves before the subtraction, so a refused step uses up no time and is not counted.
        if (!step()) break;
        _accumulator -= _animationInterval;
        ++steps;
    }
    if (_ended) return steps;
    // Beyond the catch-up limit the time is dropped: the game slows down rather than spirals.
    if (_accumulator >= _animationInterval) _accumulator = 0.0;
    // Several catch-up steps share one draw; without a step there is nothing new to show.
    if (steps > 0) drawScene();
    return steps;
}

}  // namespace engine
