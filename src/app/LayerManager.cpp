// Layer and popup requests by type id.
#include "app/LayerManager.h"

// Owns one layer controller and forwards layer and popup requests to it. Requests made before a
// controller is set do nothing, and replacing the controller or destroying the manager deletes the
// one held.
LayerManager::~LayerManager() {
    delete layerController;
    layerController = nullptr;
}

void LayerManager::setLayerController(BaseLayerController* controller) {
    // Setting the same controller again must stop here, or the delete below would destroy the
    // object about to be stored.
    if (controller == layerController) return;
    delete layerController;
    layerController = controller;
}

BaseLayer* LayerManager::loadLayer(engine::Node* parent, int type) {
    return layerController ? layerController->addLayer(parent, type) : nullptr;
}

BaseLayer* LayerManager::loadPopupLayer(int type) {
    return layerController ? layerController->addPopupLayer(type) : nullptr;
}

BaseLayer* LayerManager::loadPopupLayer(engine::Node* parent, int type, void* data) {
    return layerController ? layerController->addPopupLayer(parent, type, data) : nullptr;
}

void LayerManager::loadWaitngPopupLayer() {
    if (layerController) layerController->addWaitngPopupLayer();
}

void LayerManager::removeWaitngPopupLayer() {
    if (layerController) layerController->removeWaitngPopupLayer();
}

BaseLayer* LayerManager::getPopupLayer(int type) {
    return layerController ? layerController->getPopupLayer(type) : nullptr;
}
