/*
 * Limits what a node's subtree draws to the rectangle around a stencil's shapes. The visit pushes
 * that rectangle as a clip, lets Node::visit draw, then pops it. The stencil gives only its bounds
 * here, and enter and exit are passed to it by hand so that it follows the node's running state.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* node = new ClippingNode();
    node->init();
    node->autorelease();
    return node;
}

ClippingNode* ClippingNode::create(DrawNode* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() {
    if (_stencil) _stencil->release();
}

void ClippingNode::setStencil(DrawNode* stencil) {
    // The old stencil must exit before the pointer changes. When the node isn't running both calls
    // are skipped, and onEnter reaches the new stencil later.
    if (_stencil && isRunning()) _stencil->onExit();
    assignRef(_stencil, stencil);
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible()) return;
    // A missing or empty stencil means no clipping, not that everything is hidden.
    if (!_stencil || _stencil->empty()) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    // The clip is the stencil shapes' bounds in window space, through every parent's transform.
    AffineTransform self = parentTransform.concat(getNodeToParentTransform());
    AffineTransform stencilToWorld = self.concat(_stencil->getNodeToParentTransform());
    renderer->pushClip(stencilToWorld.applyToRect(_stencil->getShapesBounds()));
    Node::visit(renderer, parentTransform, parentOpacity);
    // Pairs with the push above; without it the clip would also cut nodes drawn afterwards.
    renderer->popClip();
}

}  // namespace engine
