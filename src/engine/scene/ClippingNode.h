// Draws its children only inside the bounds of its stencil's shapes.
#pragma once

#include "engine/scene/DrawNode.h"

namespace engine {

class ClippingNode : public Node {
public:
    /// A clipping node without a stencil (draws its children unclipped).
    static ClippingNode* create();
    /// A clipping node clipped to stencil's shapes (the stencil is placed in this node's space).
    static ClippingNode* create(DrawNode* stencil);
    /// Replaces the stencil (retained).
    void setStencil(DrawNode* stencil);
    DrawNode* getStencil() const { return _stencil; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    void onEnter() override;
    void onExit() override;
    ~ClippingNode() override;

private:
    DrawNode* _stencil = nullptr;
};

}  // namespace engine
