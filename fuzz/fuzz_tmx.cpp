// Fuzz target: the TMX reader on arbitrary bytes, then a walk over every part of the description.
#include <cstddef>
#include <cstdint>
#include <string>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"

namespace {

size_t walk(const engine::Value& v) {
    size_t n = 1;
    (void)v.asString();
    (void)v.asFloat();
    for (const auto& e : v.asValueVector()) n += walk(e);
    for (const auto& kv : v.asValueMap()) n += walk(kv.second);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // External tilesets named by an input resolve inside the asset folder (rocks.tsx is there).
    engine::FileUtils::getInstance()->setSearchRoot(TMX_FUZZ_ASSETS);
    // Rejected inputs log a line each; millions of them would only bury a crash report.
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string tmx(reinterpret_cast<const char*>(data), size);
    if (TiledMapInfo* info = TiledMapInfo::createWithXML(tmx, "tiled")) {
        size_t n = 0;
        for (const TiledLayerInfo* layer : info->layerInfos)
            if (layer->tileGIDs)
                for (size_t i = 0; i < layer->tileCount; ++i) n += layer->tileGIDs[i] & TMX_TILE_GID_MASK;
        for (const TiledObjectGroup* group : info->objectGroupList)
            for (const auto& object : group->objects) n += walk(object);
        for (const auto& tile : info->tileProperties) n += walk(tile.second);
        for (const auto& p : info->mapProperties) n += walk(p.second);
        (void)n;
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
