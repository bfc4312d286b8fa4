// Layer controller interface: every operation is a no-op returning null.
#include "app/BaseLayerController.h"

// Supplies defaults that ignore their arguments, so a derived controller overrides just the
// operations it supports, and callers working through this interface must be ready for a null
// result.
BaseLayer* BaseLayerController::addLayer(engine::Node*, int) {
    return nullptr;
}
BaseLayer* BaseLayerController::addLayer(engine::Node*, int, int) {
    return nullptr;
}
BaseLayer* BaseLayerController::addLayer(engine::Node*, int, int, int) {
    return nullptr;
}
BaseLayer* BaseLayerController::removeLayer(engine::Node*, int) {
    return nullptr;
}
// In C++, overriding one overload of this name in a derived class hides the others there unless a
// using-declaration brings them back.
BaseLayer* BaseLayerController::addPopupLayer(int) {
    return nullptr;
}
BaseLayer* BaseLayerController::addPopupLayer(int, int) {
    return nullptr;
}
BaseLayer* BaseLayerController::addPopupLayer(int, int, int) {
    return nullptr;
}
BaseLayer* BaseLayerController::addPopupLayer(engine::Node*, int, void*) {
    return nullptr;
}
BaseLayer* BaseLayerController::addWaitngPopupLayer() {
    return nullptr;
}
BaseLayer* BaseLayerController::removeWaitngPopupLayer() {
    return nullptr;
}
BaseLayer* BaseLayerController::getPopupLayer(int) {
    return nullptr;
}
