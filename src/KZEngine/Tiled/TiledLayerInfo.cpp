// Tile layer description: owns its GID array unless told otherwise.
#include "KZEngine/Tiled/TiledLayerInfo.h"

TiledLayerInfo::~TiledLayerInfo() {
    freeTiles();
}

void TiledLayerInfo::freeTiles() {
    if (ownsTileGIDs) delete[] tileGIDs;
    tileGIDs = nullptr;
}

void TiledLayerInfo::allocateTiles() {
    freeTiles();
    if (tileCount == 0) return;
    tileGIDs = new uint32_t[tileCount]();
    ownsTileGIDs = true;
}

uint32_t TiledLayerInfo::tileAt(int x, int y) const {
    int w = static_cast<int>(layerSizeInTiles.width);
    int h = static_cast<int>(layerSizeInTiles.height);
    if (!tileGIDs || x < 0 || y < 0 || x >= w || y >= h) return 0;
    std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    return i < tileCount ? tileGIDs[i] : 0;
}
