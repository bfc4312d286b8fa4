// The game-screen test fixture.
#include "tests/screens_menu/ScreensFixture.h"

#include "app/AppManager.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerManager.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "platform/NativeCallbacks.h"
#include "ui/GameScene.h"
#include "ui/GameUILayer.h"
#include "ui/MenuLayer.h"

namespace screens {

// The child count serves as the z-order, so a probe added to a parent with three children gets 3.
// The type becomes the tag, which is how childrenTagged and probe find the layer later.
BaseLayer* ProbeLayerController::addProbe(engine::Node* parent, int type) {
    if (!parent) return nullptr;
    auto* layer = new ProbeLayer();
    layer->init();
    parent->addChild(layer, parent->getChildrenCount(), type);
    layer->autorelease();
    return layer;
}

BaseLayer* ProbeLayerController::addLayer(engine::Node* parent, int type) {
    if (probed.count(type)) return addProbe(parent, type);
    return LayerController::addLayer(parent, type);
}

BaseLayer* ProbeLayerController::addPopupLayer(engine::Node* parent, int type, void* data) {
    // Logged before the probed check, so requests for real popups are recorded too. A probe never
    // receives data; the log is where a test can read it.
    requests.push_back({type, reinterpret_cast<intptr_t>(data)});
    if (probed.count(type)) return addProbe(parent, type);
    return LayerController::addPopupLayer(parent, type, data);
}

EventLog::~EventLog() {
    // The dispatcher was given this pointer in listen, so it has to forget it before the log dies.
    if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
        dispatcher->removeEventListener(this);
}

void EventLog::listen(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        KZGameEventDispatcher::getInstance()->addEventListener(name, this, &EventLog::onEvent);
}

void EventLog::onEvent(KZEvent* event) {
    // An event "X" carrying 3 is logged as "X 3", and one with null data as plain "X".
    seen.push_back(event->getData() ? event->getName() + " " + std::to_string(event->getIntData())
                                    : event->getName());
}

// The member set must be filled before enterGame runs, since each entry copies it into a new
// controller.
Screens::Screens(std::set<int> probed) : probed(std::move(probed)) {
    enterGame();
}

Screens::~Screens() = default;

void Screens::enterGame() {
    controller = new ProbeLayerController(probed);
    // Installed before any frame runs here, so the game scene already gets its layers through the
    // probes. Each entry starts with an empty request log.
    LayerManager::getInstance()->setLayerController(controller);
    game.engine().runUntil([this] { return dynamic_cast<GameScene*>(game.runningScene()) != nullptr; }, 400);
    game.runFrames(1);
}

void Screens::restart() {
    game.restart();
    enterGame();
}

void Screens::removeWaitingPopup() {
    NativeCallbacks::removeWaitingLayer();
    game.runFrames(1);
}

void Screens::startRun() {
    removeWaitingPopup();
    // Without a menu nothing is pressed and the call returns quietly.
    MenuLayer* title = menu();
    if (!title) return;
    game.engine().tapNode(findButton(title->getPopupBody(), "test/ui/btn_pause_play_1.png"));
    finishAnimation();
}

std::vector<engine::Node*> Screens::childrenTagged(int tag) const {
    std::vector<engine::Node*> found;
    if (engine::Scene* scene = game.runningScene()) {
        for (engine::Node* child : scene->getChildren())
            if (child->getTag() == tag) found.push_back(child);
    }
    return found;
}

MenuLayer* Screens::menu() const {
    std::vector<engine::Node*> menus = childrenTagged(LayerController::LAYER_MENU);
    // The last match is taken because a later child lies on top. The cast gives null when the tag
    // belongs to another class, such as a ProbeLayer.
    return menus.empty() ? nullptr : dynamic_cast<MenuLayer*>(menus.back());
}

GameUILayer* Screens::hud() const {
    std::vector<engine::Node*> huds = childrenTagged(LayerController::LAYER_GAME_UI);
    return huds.empty() ? nullptr : dynamic_cast<GameUILayer*>(huds.front());
}

ProbeLayer* Screens::probe(int type) const {
    std::vector<engine::Node*> found = childrenTagged(type);
    return found.empty() ? nullptr : dynamic_cast<ProbeLayer*>(found.back());
}

// Searches direct children only, unlike findButton. Passing 0 matches the first nine-slice button
// whose user data is null.
engine::ui::Button* findButtonWithUserData(engine::Node* node, intptr_t userData) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<engine::ui::Button*>(child);
        if (button && button->isScale9Enabled() &&
            reinterpret_cast<intptr_t>(button->getUserData()) == userData)
            return button;
    }
    return nullptr;
}

std::string texturePath(engine::Node* node) {
    // A null node or one that is not a sprite fails the cast and yields "".
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getPath() : "";
}

}  // namespace screens
