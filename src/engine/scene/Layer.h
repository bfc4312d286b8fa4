// A node covering the window, positioned at its origin and scaling about its centre.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    /// A new, autoreleased layer the size of the window.
    static Layer* create();
    bool init() override;
};

}  // namespace engine
