// Root of a screen: a node covering the window that the director runs.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    /// A new, autoreleased scene the size of the window.
    static Scene* create();
    bool init() override;
};

}  // namespace engine
