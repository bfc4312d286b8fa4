/*
 * Drives a started game for popup tests: SetUp enters the game, helpers open a popup and look up
 * its parts, and a tap or back key ends with a frame so its effects can be checked. Host calls and
 * sounds pile up in the harness until clearRecords, while events holds one EventCounter at a time,
 * replaced on every entry.
 */
#include "tests/screens_popups/PopupFixture.h"

#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "platform/NativeCallbacks.h"
#include "ui/LogoScene.h"

namespace popups {

namespace {
harness::GameHarness::Options options(engine::Size frame) {
    harness::GameHarness::Options o;
    o.frameSize = frame;
    return o;
}
}  // namespace

void EventCounter::listen(const std::string& name) {
    KZGameEventDispatcher::getInstance()->addEventListener(name, this, &EventCounter::handle);
}

// An empty label still keeps both its spaces, so ga("PurchaseView", "close", "", 100) has two
// spaces before 100.
std::string ga(const std::string& category, const std::string& action, const std::string& label, int value) {
    return "GA_TrackEvent " + category + " " + action + " " + label + " " + std::to_string(value);
}

PopupFixture::PopupFixture(engine::Size frame) : game(options(frame)) {}

PopupFixture::~PopupFixture() {
    dropEvents();
}

// Unregisters before releasing, so the dispatcher keeps no pointer to a freed counter. Clearing
// events makes a repeated call harmless, as when restart and then enterGame both drop it.
void PopupFixture::dropEvents() {
    if (!events) return;
    if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
        dispatcher->removeEventListener(events);
    events->release();
    events = nullptr;
}

void PopupFixture::enterGame() {
    // Waits until the scene is no longer the logo and is also running, giving up at a limit of
    // 600.
    const bool entered = game.engine().runUntil(
        [this] { return scene() && !dynamic_cast<LogoScene*>(scene()) && scene()->isRunning(); }, 600);
    ASSERT_TRUE(entered) << "the logo screen never handed over to the game scene";
    game.runFrames(1);
    NativeCallbacks::removeWaitingLayer();  // the host closed the interstitial
    game.runFrames(1);
    ASSERT_NE(popup(LayerController::LAYER_MENU), nullptr) << "the title menu is missing";
    dropEvents();
    events = new EventCounter();
    // Comes last so that calls and sounds from starting up don't show in a test's expectations.
    clearRecords();
}

void PopupFixture::restart() {
    // The counter goes before the game is torn down. Counts and listened names don't carry over,
    // so a test must call listen again.
    dropEvents();
    game.restart();
    enterGame();
}

BaseLayer* PopupFixture::open(int type) {
    BaseLayer* layer = LayerManager::getInstance()->loadPopupLayer(scene(), type, nullptr);
    game.runFrames(1);
    return layer;
}

BaseLayer* PopupFixture::popup(int type) const {
    return LayerManager::getInstance()->getPopupLayer(type);
}

int PopupFixture::openCount(int type) const {
    int n = 0;
    // Counts every match, so a popup opened twice shows as 2.
    for (engine::Node* child : scene()->getChildren()) n += child->getTag() == type ? 1 : 0;
    return n;
}

engine::Node* PopupFixture::part(BaseLayer* popup, int tag) {
    // Null for a missing popup, body or tag; tap then reports that null as a test failure.
    return popup && popup->getPopupBody() ? popup->getPopupBody()->getChildByTag(tag) : nullptr;
}

std::vector<engine::ui::Button*> PopupFixture::buttons(BaseLayer* popup) {
    std::vector<engine::ui::Button*> found;
    if (!popup || !popup->getPopupBody()) return found;
    for (engine::Node* child : popup->getPopupBody()->getChildren()) {
        if (auto* button = dynamic_cast<engine::ui::Button*>(child)) found.push_back(button);
    }
    return found;
}

std::string PopupFixture::textOf(engine::Node* label) {
    if (auto* ttf = dynamic_cast<engine::Label*>(label)) return ttf->getString();
    if (auto* atlas = dynamic_cast<engine::LabelAtlas*>(label)) return atlas->getString();
    // A null or wrong node gives this text, so a comparison fails readably instead of crashing.
    return "<not a label>";
}

void PopupFixture::tap(engine::Node* node) {
    // A fatal assertion leaves only this function; the calling test carries on.
    ASSERT_NE(node, nullptr);
    game.engine().tapNode(node);
    game.runFrames(1);
}

void PopupFixture::back() {
    game.engine().pressKey(engine::KeyCode::KEY_BACK);
    game.runFrames(1);
}

void PopupFixture::clearRecords() {
    game.host().clear();
    game.engine().audio().clearCalls();
}

std::vector<std::string> PopupFixture::effects() {
    std::vector<std::string> played;
    for (const engine::AudioCall& call : game.engine().audio().calls()) {
        if (call.op == "playEffect") played.push_back(call.path);
    }
    return played;
}

}  // namespace popups
