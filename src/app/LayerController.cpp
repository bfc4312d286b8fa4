// The game's layer table and the popup placement rules.
#include "app/LayerController.h"

#include "app/BaseLayer.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "ui/AppEndMessageLayer.h"
#include "ui/CharacterLayer.h"
#include "ui/CharacterMessageLayer.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/GameUILayer.h"
#include "ui/LoadingLayer2.h"
#include "ui/LogoLayer.h"
#include "ui/MenuLayer.h"
#include "ui/PurchaseLayer.h"
#include "ui/PurchaseMessageLayer.h"
#include "ui/UpgradeLayer.h"

namespace {
// Turns layer type ids into new layers through a table of factories and puts them on a parent
// node, tagged with their id. The plain and popup entry points end in one shared build step;
// popups first check that the parent has no child with that tag. The waiting popup takes its own
// path, because the controller keeps a reference to it until it is removed or found without a
// parent.
template <typename T>
BaseLayer* make() {
    return new T();
}

struct LayerEntry {
    int type;
    BaseLayer* (*make)();
};
// One line per layer type; any other type gives null.
const LayerEntry kLayers[] = {
    {LayerController::LAYER_LOGO, &make<LogoLayer>},
    {LayerController::LAYER_GAME_TILED, &make<GameTiledLayer>},
    {LayerController::LAYER_GAME_UI, &make<GameUILayer>},
    {LayerController::LAYER_MENU, &make<MenuLayer>},
    {LayerController::LAYER_CONTINUE_MESSAGE, &make<ContinueMessageLayer>},
    {LayerController::LAYER_UPGRADE, &make<UpgradeLayer>},
    {LayerController::LAYER_CHARACTER, &make<CharacterLayer>},
    {LayerController::LAYER_CHARACTER_MESSAGE, &make<CharacterMessageLayer>},
    {LayerController::LAYER_PURCHASE, &make<PurchaseLayer>},
    {LayerController::LAYER_PURCHASE_MESSAGE, &make<PurchaseMessageLayer>},
    {LayerController::LAYER_APP_END_MESSAGE, &make<AppEndMessageLayer>},
    {LayerController::LAYER_WAITING, &make<LoadingLayer2>},
};

engine::Node* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}
}  // namespace

LayerController::~LayerController() {
    // Only the controller's reference is dropped; a popup still on its scene stays there.
    if (waitingPopup) waitingPopup->release();
    waitingPopup = nullptr;
}

BaseLayer* LayerController::typeToLayer(int type) {
    for (const LayerEntry& entry : kLayers) {
        if (entry.type == type) return entry.make();
    }
    return nullptr;
}

BaseLayer* LayerController::buildAndAdd(engine::Node* parent, int type, void* data, bool withData) {
    if (!parent) return nullptr;
    BaseLayer* layer = typeToLayer(type);
    if (!layer) return nullptr;
    if (withData) layer->setData(data);
    // Runs after setData, so a layer can use its data while it sets itself up, and before it has a
    // parent.
    layer->init();
    // The child count serves as the z-order: after siblings added at 0, 1 and 2, the next layer
    // gets 3.
    parent->addChild(layer, parent->getChildrenCount(), type);
    // Gives up the construction reference when the pool drains; from then on the parent's
    // reference keeps the layer alive.
    layer->autorelease();
    return layer;
}

BaseLayer* LayerController::addLayer(engine::Node* parent, int type) {
    return buildAndAdd(parent, type, nullptr, false);
}

BaseLayer* LayerController::addPopupLayer(int type) {
    return openPopup(runningScene(), type, nullptr, false);
}

BaseLayer* LayerController::addPopupLayer(engine::Node* parent, int type, void* data) {
    return openPopup(parent, type, data, true);
}

BaseLayer* LayerController::openPopup(engine::Node* parent, int type, void* data, bool withData) {
    // A popup already up is not opened a second time (two routes to one shop in one frame
    // would otherwise stack two shops that each credit a purchase).
    if (parent && parent->getChildByTag(type)) return nullptr;
    return buildAndAdd(parent, type, data, withData);
}

BaseLayer* LayerController::getWaitingPopup() {
    if (waitingPopup && !waitingPopup->getParent()) {
        // Removed by someone else or gone with its scene: forget it.
        waitingPopup->release();
        waitingPopup = nullptr;
    }
    return waitingPopup;
}

BaseLayer* LayerController::addWaitngPopupLayer() {
    // This call first forgets a popup that has lost its parent, so a stale one does not block a
    // new one.
    if (getWaitingPopup()) return nullptr;
    engine::Node* scene = runningScene();
    if (!scene) return nullptr;
    BaseLayer* layer = typeToLayer(LAYER_WAITING);
    if (!layer) return nullptr;
    waitingPopup = layer;  // the construction reference becomes the controller's own
    layer->init();
    scene->addChild(layer, WAITING_POPUP_Z_ORDER, LAYER_WAITING);
    return layer;
}

BaseLayer* LayerController::removeWaitngPopupLayer() {
    if (!waitingPopup) return nullptr;
    BaseLayer* popup = waitingPopup;
    // Cleared before the removal, so code that runs during the clean-up finds no waiting popup
    // here.
    waitingPopup = nullptr;
    popup->removeFromParentAndCleanup(true);
    // The controller's reference kept the popup alive through the removal; it is given up last.
    popup->release();
    return nullptr;
}

BaseLayer* LayerController::getPopupLayer(int type) {
    engine::Node* scene = runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        // The first child with the tag decides: if it is not a BaseLayer, the cast gives null and
        // the search ends.
        if (child->getTag() == type) return dynamic_cast<BaseLayer*>(child);
    }
    return nullptr;
}
