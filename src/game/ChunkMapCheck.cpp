// The load-time check of a chunk map, on the values the world layer computes with.
#include "game/ChunkMapCheck.h"

#include <cmath>
#include <cstdio>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "game/MapObjectInfo.h"

namespace {

// Whole numbers in full (as a map's sizes are written), others as printf's %g writes them.
std::string number(float v) {
    const double d = static_cast<double>(v);
    char text[48];
    // NaN and infinity fail the condition and go to %g, which prints them as words; the 1e15 bound
    // also keeps the %.0f text well within the 48 bytes.
    std::snprintf(text, sizeof text, std::floor(d) == d && std::fabs(d) < 1e15 ? "%.0f" : "%g", d);
    return text;
}

bool wholeTiles(float v) {
    // NaN fails the first comparison and infinity the second, so neither passes; 12 passes and
    // 12.5 fails the floor test.
    return v >= 1.f && v <= kMaxChunkMapTiles && std::floor(v) == v;
}

bool tileSide(float v) {
    return v > 0.f && v <= kMaxChunkTileSize;
}

// The first bad value of one object record, or empty.
std::string objectProblem(const stMapObjectInfo& o, float top) {
    const struct {
        const char* name;
        float value;
        bool size;
    } values[] = {{"x", o.x, false},
                  {"y", o.y, false},
                  {"width", o.width, true},
                  {"height", o.height, true},
                  {"path start x", o.moveStart.x, false},
                  {"path start y", o.moveStart.y, false},
                  {"path end x", o.moveEnd.x, false},
                  {"path end y", o.moveEnd.y, false}};
    for (const auto& v : values) {
        // Negated so that NaN is caught too: fabs(NaN) > limit would be false and let it through.
        if (!(std::fabs(v.value) <= kMaxChunkMapPixels))
            return std::string(v.name) + " " + number(v.value) + " is not a distance of at most " +
                   number(kMaxChunkMapPixels) + " px";
        if (v.size && v.value < 0.f) return std::string(v.name) + " " + number(v.value) + " is negative";
    }
    // A y equal to the top is refused as well: 10 rows of 40 px give a top of 400, so 399 passes
    // and 400 does not.
    if (o.y >= top) return "y " + number(o.y) + " is not below the map's top at " + number(top);
    return {};
}

}  // namespace

std::string chunkMapProblem(const TiledMapInfo& map) {
    const engine::Size& tiles = map.mapSizeInTiles;
    const engine::Size& tile = map.mapTileSize;
    const std::string whole = " is not a whole number of tiles from 1 to " + number(kMaxChunkMapTiles);
    if (!wholeTiles(tiles.width)) return "width " + number(tiles.width) + whole;
    if (!wholeTiles(tiles.height)) return "height " + number(tiles.height) + whole;
    const std::string side = " px is not a tile size above 0 and at most " + number(kMaxChunkTileSize);
    if (!tileSide(tile.width)) return "tile width " + number(tile.width) + side;
    if (!tileSide(tile.height)) return "tile height " + number(tile.height) + side;
    // Tested before the objects are walked, so a map over the limit is refused whatever its kept
    // objects hold.
    if (map.objectsLeftOut > 0) return "more than " + std::to_string(TiledMapInfo::kMaxObjects) + " objects";
    // Both factors have passed their checks, so the product is positive and at most 10000 * 1024 =
    // 10240000, inside kMaxChunkMapPixels.
    const float top = tiles.height * tile.height;
    int index = 0;
    for (const TiledObjectGroup* group : map.objectGroupList) {
        for (const engine::Value& value : group->objects) {
            // Counts on across groups from 1: with 3 objects in the first group, the second
            // group's first is object 4.
            ++index;
            std::string problem = objectProblem(readMapObject(value.asValueMap(), tile), top);
            if (!problem.empty()) return "object " + std::to_string(index) + ": " + problem;
        }
    }
    return {};
}
