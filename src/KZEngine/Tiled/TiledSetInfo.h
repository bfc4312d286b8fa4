// One tileset of a TMX map: first GID, tile geometry and image.
#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

class TiledSetInfo : public engine::Ref {
public:
    TiledSetInfo() = default;

    std::string tilesetName;
    unsigned firstGID = 0;
    engine::Size tilesetTileSize;
    int tileSpacing = 0;
    int tileMargin = 0;
    std::string imagePath;
    /// Filled by whoever loads the image.
    engine::Size imageSize;
};
