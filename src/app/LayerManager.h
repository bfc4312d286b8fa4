// Builds layers and popups by type id through its controller; every call is a no-op returning
// null until a controller is set.
#pragma once

#include "app/BaseLayerController.h"
#include "app/KZSingleton.h"

namespace engine {
class Node;
}
class BaseLayer;

class LayerManager : public KZSingleton<LayerManager> {
public:
    virtual ~LayerManager();
    LayerManager(const LayerManager&) = delete;
    LayerManager& operator=(const LayerManager&) = delete;

    /// Takes ownership of controller (an earlier one is deleted).
    void setLayerController(BaseLayerController* controller);
    BaseLayerController* getLayerController() const { return layerController; }

    /// Builds the layer of type and adds it to parent above its children.
    BaseLayer* loadLayer(engine::Node* parent, int type);
    /// Builds the popup of type on the running scene.
    BaseLayer* loadPopupLayer(int type);
    /// Builds the popup of type with its data on parent.
    BaseLayer* loadPopupLayer(engine::Node* parent, int type, void* data);
    /// Shows the waiting popup (at most one).
    virtual void loadWaitngPopupLayer();
    /// Hides the waiting popup if one is shown.
    virtual void removeWaitngPopupLayer();
    /// The running scene's child tagged type, or null.
    virtual BaseLayer* getPopupLayer(int type);

private:
    friend class KZSingleton<LayerManager>;
    LayerManager() = default;
    BaseLayerController* layerController = nullptr;
};
