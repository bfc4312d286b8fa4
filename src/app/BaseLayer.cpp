// Layer base and the common popup frame.
#include "app/BaseLayer.h"

#include "app/ResolutionUtil.h"
#include "engine/core/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Scale9Sprite.h"

// Fits a layer to the window and builds the frame that popups share. Initialisation records the
// margin in force, before parts are placed through convertPoint; resetUI later compares that
// record with the current margin and moves the direct children by the difference. createPopupBg
// adds a dimmer and then a body node, published as popupBody, to which popups attach their
// elements. The engine callbacks only forward, and the remaining hooks are empty for derived
// layers to override.
bool BaseLayer::init() {
    engine::Layer::init();
    _laidOutMargin = ResolutionUtil::getMargin();
    ResolutionUtil::setScaleLayer(this, true);
    return true;
}

void BaseLayer::onEnter() {
    engine::Layer::onEnter();
}

void BaseLayer::onExit() {
    engine::Layer::onExit();
}

void BaseLayer::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    engine::Layer::draw(renderer, transform, opacity);
}

void BaseLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                      uint8_t parentOpacity) {
    engine::Layer::visit(renderer, parentTransform, parentOpacity);
}

void BaseLayer::setData(void*) {}

void BaseLayer::resetUI() {
    // The layer's own children are the parts placed through convertPoint; what lies inside them is
    // placed relative to them and moves along.
    const engine::Point shift = ResolutionUtil::getMargin() - _laidOutMargin;
    // If the margin goes from (0, 0) to (0, 40), a child at (320, 100) moves to (320, 140).
    // Recording the new margin afterwards makes a second call with the same window shift nothing.
    if (shift.x != 0.f || shift.y != 0.f) {
        for (engine::Node* child : getChildren()) child->setPosition(child->getPosition() + shift);
        _laidOutMargin = ResolutionUtil::getMargin();
    }
    // Done even when the margin is unchanged, since a banner change can call for a new scale
    // without moving any part.
    setContentSize(engine::Director::getInstance()->getWinSize());
    ResolutionUtil::setScaleLayer(this, true);
}

void BaseLayer::updateLayer(float) {}

void BaseLayer::backButtonEvent() {}

void BaseLayer::resizeWindow(int, int) {}

void BaseLayer::createPopupBg(engine::Size size, bool framed, engine::Point position) {
    const engine::Color4F dim(0.f, 0.f, 0.f, 0.5f);
    engine::DrawNode* dimmer = engine::DrawNode::create();
    // The corners are relative to the node's own origin, so placing the node at the screen centre
    // covers the 640 by 960 design canvas.
    const engine::Vec2 screen[4] = {{-320.f, -480.f}, {320.f, -480.f}, {320.f, 480.f}, {-320.f, 480.f}};
    dimmer->drawPolygon(screen, 4, dim, 1.f, dim);
    dimmer->setPosition(ResolutionUtil::convertPoint(ResolutionUtil::getCenter()));
    addChild(dimmer);

    engine::Node* body = engine::Node::create();
    body->setContentSize(size);
    body->setPosition(ResolutionUtil::convertPoint(position));
    // Added after the dimmer with the same default order, so the body is drawn over it.
    addChild(body);
    // Set before the framed test, so an unframed popup also has a container for its elements.
    popupBody = body;
    if (!framed) return;

    const engine::Rect insets(15.f, 15.f, 10.f, 10.f);
    engine::ui::Scale9Sprite* shadow = engine::ui::Scale9Sprite::create("test/outline.png", insets);
    shadow->setContentSize(size);
    shadow->setColor(engine::Color3B(0, 0, 0));
    shadow->setOpacity(128);
    // Offset 8 units right and 8 down from where the outline sits, at about half opacity (128 of
    // 255), so it shows as a drop shadow.
    shadow->setPosition(8.f, -8.f);
    body->addChild(shadow, 0, TAG_POPUP_SHADOW);

    // The stencil is inset by half the cap origin so the pattern stays inside the outline's curve.
    const float inset = insets.origin.x * 0.5f;
    // The inset is 15 * 0.5 = 7.5, so a 400 by 300 popup gets a window from (7.5, 7.5) to (392.5,
    // 292.5). The stencil only defines the visible area; its white colour is not meant to be seen.
    engine::DrawNode* stencil = engine::DrawNode::create();
    const engine::Vec2 window[4] = {{inset, inset},
                                    {size.width - inset, inset},
                                    {size.width - inset, size.height - inset},
                                    {inset, size.height - inset}};
    const engine::Color4F white(1.f, 1.f, 1.f, 1.f);
    stencil->drawPolygon(window, 4, white, 1.f, white);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setContentSize(size);
    clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The window and the pattern share tag value 1 without clashing, because the pattern is a
    // child of this clip and not of the body. Look the pattern up through the window.
    body->addChild(clip, 0, TAG_POPUP_WINDOW);

    engine::Sprite* pattern = engine::Sprite::create("test/pat.png");
    pattern->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pattern->setPosition(size.width / 2.f, size.height / 2.f);
    clip->addChild(pattern, 0, TAG_POPUP_PATTERN);

    engine::ui::Scale9Sprite* outline = engine::ui::Scale9Sprite::create("test/outline.png", insets);
    outline->setContentSize(size);
    // Shadow, window and outline all have z-order 0, so the order of the addChild calls decides
    // the drawing order. The outline must come last to cover the pattern's edge.
    body->addChild(outline, 0, TAG_POPUP_OUTLINE);
}
