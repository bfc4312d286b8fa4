// Builds layers and popups from their type ids; the game's controller is LayerController.
#pragma once

namespace engine {
class Node;
}
class BaseLayer;

class BaseLayerController {
public:
    virtual ~BaseLayerController() = default;
    /// Each base operation does nothing and returns null.
    virtual BaseLayer* addLayer(engine::Node* parent, int type);
    virtual BaseLayer* addLayer(engine::Node* parent, int type, int zOrder);
    virtual BaseLayer* addLayer(engine::Node* parent, int type, int zOrder, int tag);
    virtual BaseLayer* removeLayer(engine::Node* parent, int type);
    virtual BaseLayer* addPopupLayer(int type);
    virtual BaseLayer* addPopupLayer(int type, int zOrder);
    virtual BaseLayer* addPopupLayer(int type, int zOrder, int tag);
    virtual BaseLayer* addPopupLayer(engine::Node* parent, int type, void* data);
    virtual BaseLayer* addWaitngPopupLayer();
    virtual BaseLayer* removeWaitngPopupLayer();
    virtual BaseLayer* getPopupLayer(int type);
};
