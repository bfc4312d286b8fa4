// Base of the game's layers and popups: fitted to the window, with the common popup frame.
#pragma once

#include "engine/scene/Layer.h"

class BaseLayer : public engine::Layer {
public:
    BaseLayer() = default;
    ~BaseLayer() override = default;

    /// Engine layer initialisation, then the uniform fitting scale.
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint8_t parentOpacity) override;

    /// The popup's mode, given before init; nothing here.
    virtual void setData(void* data);
    /// Lays the layer out again for the window as it is now: after a change of window size its parts
    /// placed at design positions move with the margin and it takes the new window size; then the
    /// fitting scale is applied again (also after a banner change).
    virtual void resetUI();
    /// Per-frame step the scene calls; nothing here.
    virtual void updateLayer(float dt);
    /// Dims the screen and makes popupBody (size, at the design position); framed adds the
    /// shadow, the clipped pattern and the outline.
    virtual void createPopupBg(engine::Size size, bool framed, engine::Point position);
    /// The back key reached this popup; nothing here.
    virtual void backButtonEvent();
    /// The host's middle banner has this size; nothing here.
    virtual void resizeWindow(int width, int height);

    /// The layer's parent node (its scene).
    engine::Node* getParentScene() const { return getParent(); }
    /// The container of a popup's elements, or null before createPopupBg.
    engine::Node* getPopupBody() const { return popupBody; }

    /// Tags of the frame's parts inside the popup body.
    enum { TAG_POPUP_SHADOW = 0, TAG_POPUP_WINDOW = 1, TAG_POPUP_PATTERN = 1, TAG_POPUP_OUTLINE = 2 };

protected:
    engine::Node* popupBody = nullptr;  // not retained: a child of this layer

private:
    engine::Point _laidOutMargin;  // the margin the layer's parts were placed with
};
