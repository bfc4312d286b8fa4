// One object group of a TMX map: offset, properties and its objects as dictionaries.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

class TiledObjectGroup : public engine::Ref {
public:
    TiledObjectGroup() = default;

    std::string groupName;
    engine::Point groupOffset;
    engine::ValueMap groupProperties;
    /// Each object is a dictionary from attribute or property name to value.
    engine::ValueVector objects;
};
