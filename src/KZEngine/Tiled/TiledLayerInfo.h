// One tile layer of a TMX map: its attributes, properties and tile GIDs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

class TiledLayerInfo : public engine::Ref {
public:
    TiledLayerInfo() = default;
    ~TiledLayerInfo() override;

    /// Replaces the GIDs with tileCount zeroes (owned); nothing when the layer has no valid size.
    void allocateTiles();
    /// GID at column x, row y (row 0 at the top); 0 outside the layer or before data was read.
    uint32_t tileAt(int x, int y) const;

    engine::ValueMap layerProperties;
    std::string layerName;
    engine::Size layerSizeInTiles;
    /// width × height GIDs, row-major from the top row; null until data is read.
    uint32_t* tileGIDs = nullptr;
    /// Entries the GID array has (width × height), 0 for a layer whose size was refused.
    std::size_t tileCount = 0;
    bool isVisible = true;
    unsigned char layerOpacity = 255;
    bool ownsTileGIDs = true;
    engine::Point layerOffset;

private:
    void freeTiles();
};
