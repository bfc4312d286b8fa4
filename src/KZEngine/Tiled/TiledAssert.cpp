// Soft assertions of the TMX reader, reported through the engine log.
#include "KZEngine/Tiled/TiledAssert.h"

#include "engine/base/Log.h"

namespace {
// The reader module that every failed check names.
const char* const kModule = "KZEngine/Tiled/TiledXMLParser";
}  // namespace

void tiledAssertFailed(const char* message, const char* function, int line) {
    if (message && *message) engine::log("Assert failed: %s", message);
    engine::log("%s function:%s line:%d", kModule, function, line);
}
