// The table of every content file the game loads: path, kind, size and how it is made.
#pragma once

#include "tools/assetgen/Sounds.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { Picture, Effect, Music, Font };

/// One content file. Pictures carry their pixel size; `sizeMatters` marks the ones whose size the
/// layout or the character-map labels depend on exactly.
struct Asset {
    std::string path;
    AssetKind kind = AssetKind::Picture;
    int width = 0;
    int height = 0;
    bool sizeMatters = false;
    std::function<void(cairo_t*, int, int)> draw;  // pictures
    std::function<SoundData()> synth;              // effects and music
};

/// Every asset, in a fixed order (the manifest's order).
const std::vector<Asset>& assetTable();

/// The path the game loads its font from.
extern const char* const kFontPath;

}  // namespace assetgen
