// The started game on its title screen (waiting popup gone), with helpers to open popups, reach
// their elements, press them by touch, and read what reached the host and the speakers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "app/KZEvent.h"
#include "data/UserData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "tests/support/GameHarness.h"

namespace popups {

/// Counts the game events of the names it listens to.
class EventCounter : public engine::Ref {
public:
    /// Starts counting name (registered with the game's dispatcher).
    void listen(const std::string& name);
    void handle(KZEvent* event) { ++counts[event->getName()]; }
    std::map<std::string, int> counts;
};

/// One analytics line as the recording host writes it.
std::string ga(const std::string& category, const std::string& action, const std::string& label, int value);

class PopupFixture : public ::testing::Test {
protected:
    explicit PopupFixture(engine::Size frame = engine::Size(640.f, 960.f));
    ~PopupFixture() override;
    void SetUp() override { enterGame(); }

    /// Runs the logo screen into the game scene and lets the host close the interstitial.
    void enterGame();
    /// Ends the game and starts it again on the same saved data, back on the title screen.
    void restart();

    engine::Scene* scene() const { return game.runningScene(); }
    UserData* user() const { return game.userData(); }
    /// Opens the popup of type on the running scene and lets a frame pass.
    BaseLayer* open(int type);
    /// The open popup of type (a direct child of the running scene), or null.
    BaseLayer* popup(int type) const;
    /// How many direct children of the running scene carry tag type.
    int openCount(int type) const;
    /// The element of a popup's body with this tag.
    static engine::Node* part(BaseLayer* popup, int tag);
    /// The popup body's buttons in the order they were added.
    static std::vector<engine::ui::Button*> buttons(BaseLayer* popup);
    /// The text of a TTF or number label.
    static std::string textOf(engine::Node* label);

    /// A touch at the node's centre on screen, then a frame.
    void tap(engine::Node* node);
    /// The back key, then a frame.
    void back();

    /// Forgets the host calls and sounds recorded so far.
    void clearRecords();
    const std::vector<std::string>& calls() { return game.host().calls(); }
    /// The effects played since the last clearRecords, oldest first.
    std::vector<std::string> effects();

    harness::GameHarness game;
    EventCounter* events = nullptr;  // fresh for every entry into the game

private:
    void dropEvents();
};

}  // namespace popups
