// BaseNode: forwarding draw, idle update, trivial initialisation hook.
#include "app/BaseNode.h"

void BaseNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) {
    engine::Node::draw(renderer, transform, opacity);
}

void BaseNode::update(float) {}

bool BaseNode::node() {
    return true;
}
