// One object of a chunk map waiting to be placed in the world: its rectangle, what it becomes,
// and the path of a moving platform.
#pragma once

#include "engine/base/Types.h"
#include "engine/base/Value.h"

struct stMapObjectInfo {
    /// Lower-left corner and size in the chunk map, y up from the map's bottom edge.
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    /// 1 platform of random width, 2 breaking platform, 3 coin grid; anything else places nothing.
    int special = 0;
    /// Placed only by chance (getProbabilityOfObject).
    bool prob = false;
    /// 0 still platform; 1 or 2 moving platform.
    int rectType = 0;
    /// The moving platform's path; (0, 0) unless rectType is 1 or 2.
    engine::Point moveStart;
    engine::Point moveEnd;
};

/// The record of one object dictionary of a map whose tiles are tileSize: a moving platform
/// narrowed to its rectWidth x rectHeight tiles, at the upper left (rectType 1) or upper right (2).
stMapObjectInfo readMapObject(const engine::ValueMap& object, const engine::Size& tileSize);
