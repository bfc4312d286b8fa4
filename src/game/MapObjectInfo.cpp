// A chunk map's object dictionary turned into the record the world layer places.
#include "game/MapObjectInfo.h"

namespace {

bool has(const engine::ValueMap& object, const char* key) {
    return object.find(key) != object.end();
}

// A missing key reads as 0, so an incomplete dictionary still gives a usable record instead of a
// failed lookup.
float floatOf(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0.f : it->second.asFloat();
}

int intOf(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0 : it->second.asInt();
}

}  // namespace

stMapObjectInfo readMapObject(const engine::ValueMap& object, const engine::Size& tileSize) {
    stMapObjectInfo info;
    info.x = floatOf(object, "x");
    info.y = floatOf(object, "y");
    info.width = floatOf(object, "width");
    info.height = floatOf(object, "height");
    info.special = intOf(object, "special");
    info.prob = intOf(object, "prob") != 0;
    // Without the key, the record stays a still object with its full rectangle and a path of (0,
    // 0).
    if (!has(object, "rectType")) return info;
    info.rectType = intOf(object, "rectType");
    if (info.rectType != 1 && info.rectType != 2) return info;
    const float h = floatOf(object, "rectHeight") * tileSize.height;
    const float w = floatOf(object, "rectWidth") * tileSize.width;
    // The path is relative to the object's original lower-left corner. With a 300 x 200 object and
    // a 128 x 32 platform, type 1 runs from (0, 168) to (172, 0), and type 2 from (172, 168) to
    // (0, 0).
    if (info.rectType == 1) {
        info.moveStart = engine::Point(0.f, info.height - h);
        info.moveEnd = engine::Point(info.width - w, 0.f);
    } else {
        info.moveStart = engine::Point(info.width - w, info.height - h);
        info.moveEnd = engine::Point(0.f, 0.f);
        info.x = info.x + info.width - w;
    }
    // The size is overwritten last because the path and the corner are worked out from the full
    // rectangle.
    info.y = info.y + info.height - h;
    info.height = h;
    info.width = w;
    return info;
}
