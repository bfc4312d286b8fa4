// The game's layers by type id (also their tags): builds, initialises and adds them above
// everything already on their parent; keeps the one waiting popup.
#pragma once

#include "app/BaseLayerController.h"

class LayerController : public BaseLayerController {
public:
    /// Layer type ids; each is also the tag the layer is added under.
    enum LayerType {
        LAYER_LOGO = 0,
        LAYER_GAME_TILED = 1,
        LAYER_GAME_UI = 2,
        LAYER_MENU = 3,
        LAYER_CONTINUE_MESSAGE = 4,
        LAYER_UPGRADE = 5,
        LAYER_CHARACTER = 6,
        LAYER_CHARACTER_MESSAGE = 7,
        LAYER_PURCHASE = 8,
        LAYER_PURCHASE_MESSAGE = 9,
        LAYER_APP_END_MESSAGE = 10,
        LAYER_WAITING = 11,
    };
    static constexpr int WAITING_POPUP_Z_ORDER = 11;

    LayerController() = default;
    /// Drops the reference it holds on the waiting popup.
    ~LayerController() override;
    LayerController(const LayerController&) = delete;
    LayerController& operator=(const LayerController&) = delete;

    /// The layer of the type, constructed and not initialised; null for a type not (yet) built.
    static BaseLayer* typeToLayer(int type);

    /// Builds, initialises and adds the layer to parent (tag type, z-order = child count).
    BaseLayer* addLayer(engine::Node* parent, int type) override;
    /// As addLayer, on the running scene; null (nothing opened) while a popup of that type is up.
    BaseLayer* addPopupLayer(int type) override;
    /// As addPopupLayer(type) on parent, with setData(data) before init.
    BaseLayer* addPopupLayer(engine::Node* parent, int type, void* data) override;
    /// Shows the waiting popup on the running scene (z-order and tag 11) unless one is shown.
    BaseLayer* addWaitngPopupLayer() override;
    /// Removes the waiting popup with clean-up and forgets it; nothing when none is shown.
    BaseLayer* removeWaitngPopupLayer() override;
    /// The running scene's direct child tagged type, or null.
    BaseLayer* getPopupLayer(int type) override;

    /// The waiting popup shown now, or null (also null once it left the scene graph some other way).
    BaseLayer* getWaitingPopup();

    using BaseLayerController::addLayer;
    using BaseLayerController::addPopupLayer;

private:
    /// buildAndAdd unless parent already shows a popup of type.
    BaseLayer* openPopup(engine::Node* parent, int type, void* data, bool withData);
    BaseLayer* buildAndAdd(engine::Node* parent, int type, void* data, bool withData);
    /// Retained, so that a popup removed by anyone else, or gone with its scene, cannot dangle here.
    BaseLayer* waitingPopup = nullptr;
};
