// Base of the game's scenes: back-key routing, and re-layout when the host's banner changes.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine
class KZEvent;

class BaseScene : public engine::Scene {
public:
    BaseScene() = default;
    ~BaseScene() override = default;

    /// Engine scene initialisation, then position (0, 0).
    bool init() override;
    /// Registers the key listener and the "onResetUI" handler.
    void onEnter() override;
    /// Removes the "onResetUI" handler.
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;

    /// Called by the scene manager before the scene runs.
    virtual bool initScene();
    /// Per-frame work of derived scenes; nothing here.
    virtual void sceneProcess(float dt);
    /// A key was released; nothing here.
    virtual void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    /// Moves up by half the banner height and re-lays every layer.
    virtual void resetResolution();

    /// "onResetUI" handler.
    void resetUIHandler(KZEvent* event);
};
