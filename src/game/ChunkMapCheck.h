// What the world layer needs of a chunk map before it lays one. The maps come from outside the
// program (anyone can edit them in Tiled, or copy a damaged one), so each is checked once when it
// loads and a map that fails is never laid.
#pragma once

#include <string>

class TiledMapInfo;

/// Most tiles a chunk map may have across and down.
constexpr float kMaxChunkMapTiles = 10000.f;
/// Largest tile, in pixels, of either side.
constexpr float kMaxChunkTileSize = 1024.f;
/// Largest distance or size an object may give, in pixels: floats still count whole pixels there.
constexpr float kMaxChunkMapPixels = 16777216.f;

/// Why the world layer cannot lay map, in a few words; empty when it can. A chunk map's width and
/// height are whole numbers of tiles from 1 to kMaxChunkMapTiles, its tiles are larger than 0 and
/// at most kMaxChunkTileSize on each side, it holds at most TiledMapInfo::kMaxObjects objects, and
/// each object, as the layer reads it, has finite coordinates and sizes within kMaxChunkMapPixels,
/// sizes not negative, and starts below the map's top (an object above it would wait for rows
/// that this map never lays).
std::string chunkMapProblem(const TiledMapInfo& map);
