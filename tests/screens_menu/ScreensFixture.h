// Shared fixture of the game-screen tests: the game started headless up to the game scene, with
// the popups of other screens (and, where a test asks, the world) replaced by probe layers that
// record what reaches them, and a log of the game events sent.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "app/KZEvent.h"
#include "app/LayerController.h"
#include "engine/base/Ref.h"
#include "engine/scene/ui/Button.h"
#include "tests/support/GameHarness.h"

class MenuLayer;
class GameUILayer;

namespace screens {

/// A layer standing where another screen's layer would be, counting what the scene asks of it.
class ProbeLayer : public BaseLayer {
public:
    void backButtonEvent() override { ++backPresses; }
    void updateLayer(float) override { ++updates; }
    void resizeWindow(int width, int height) override { resized.push_back({width, height}); }

    int backPresses = 0;
    int updates = 0;
    std::vector<std::pair<int, int>> resized;
};

/// The game's own layer controller, except that the probed types are built as ProbeLayers; every
/// popup request is logged as (type, data).
class ProbeLayerController : public LayerController {
public:
    explicit ProbeLayerController(std::set<int> probed) : probed(std::move(probed)) {}

    BaseLayer* addLayer(engine::Node* parent, int type) override;
    BaseLayer* addPopupLayer(engine::Node* parent, int type, void* data) override;
    using LayerController::addLayer;
    using LayerController::addPopupLayer;

    std::set<int> probed;
    std::vector<std::pair<int, intptr_t>> requests;

private:
    BaseLayer* addProbe(engine::Node* parent, int type);
};

/// Records the name (and integer payload) of every game event of the given names, in order.
class EventLog : public engine::Ref {
public:
    EventLog() = default;
    ~EventLog() override;
    void listen(const std::vector<std::string>& names);
    void onEvent(KZEvent* event);
    std::vector<std::string> seen;
};

/// The game up to its game scene, the probes installed before the scene was entered.
class Screens {
public:
    /// Probes the world (type 1) and the other screens' popups (4 to 10) unless told otherwise.
    static std::set<int> defaultProbes() { return {1, 4, 5, 6, 7, 8, 9, 10}; }

    explicit Screens(std::set<int> probed = defaultProbes());
    ~Screens();

    /// Runs the game through the logo screen until the game scene has been entered.
    void enterGame();
    /// Tears the game down and starts it again on the same data, up to the game scene.
    void restart();
    /// The host's callback that removes the waiting popup.
    void removeWaitingPopup();
    /// Removes the waiting popup and presses play on the title menu, then lets the close end.
    void startRun();
    /// Steps enough frames for an open or close animation to end.
    void finishAnimation() { game.runFrames(25); }

    /// Direct children of the running scene with the tag.
    std::vector<engine::Node*> childrenTagged(int tag) const;
    /// The topmost open menu popup, or null.
    MenuLayer* menu() const;
    GameUILayer* hud() const;
    ProbeLayer* probe(int type) const;
    /// The popup requests made through the layer manager so far.
    const std::vector<std::pair<int, intptr_t>>& requests() const { return controller->requests; }

    harness::GameHarness game;
    ProbeLayerController* controller = nullptr;  // owned by the layer manager

private:
    std::set<int> probed;
};

/// The first button in node's subtree whose normal picture is picture; the nine-slice button
/// among node's children carrying userData.
using engine::ui::findButton;
engine::ui::Button* findButtonWithUserData(engine::Node* node, intptr_t userData);
/// The texture path a sprite shows ("" without one).
std::string texturePath(engine::Node* sprite);
/// The integer stored in a popup's data pointer.
inline void* mode(int value) {
    return KZEvent::intPayload(value);
}

}  // namespace screens
