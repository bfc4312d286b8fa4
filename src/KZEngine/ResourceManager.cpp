// ResourceManager over the engine's sprite-frame cache and property-list reader.
#include "KZEngine/ResourceManager.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace {
// Null before the first getInstance and again after destroyInstance, so a later getInstance starts
// a new registry with no records.
ResourceManager* g_resourceManager = nullptr;
}

ResourceManager* ResourceManager::getInstance() {
    if (!g_resourceManager) g_resourceManager = new ResourceManager();
    return g_resourceManager;
}

void ResourceManager::destroyInstance() {
    delete g_resourceManager;
    g_resourceManager = nullptr;
}

void ResourceManager::addZwoptexData(const char* path) {
    if (!path) return;
    // Runs on every call, even for an atlas already recorded; only the reading of its names below
    // is skipped then.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path);
    if (atlasFrames.count(path)) {
        engine::log("@@ @@");
        return;
    }
    const std::string full = engine::FileUtils::getInstance()->fullPathForFilename(path);
    const engine::ValueMap description = engine::readPlistDictionary(full);
    std::vector<std::string> names;
    auto frames = description.find("frames");
    // An atlas without a "frames" entry is still recorded, with an empty list, so it counts as
    // added and is not read again.
    if (frames != description.end()) {
        for (const auto& frame : frames->second.asValueMap()) names.push_back(frame.first);
    }
    // The key is the path as the caller wrote it, not the full path, so getSpriteFrames must be
    // given the same spelling.
    atlasFrames[path] = std::move(names);
}

std::vector<std::string> ResourceManager::getSpriteFrames(const char* path) {
    auto found = path ? atlasFrames.find(path) : atlasFrames.end();
    if (found == atlasFrames.end()) {
        engine::log("@@ @@");
        return {};
    }
    return found->second;
}

void ResourceManager::purgeAllCaches() {
    engine::SpriteFrameCache::destroyInstance();
    engine::AnimationCache::destroyInstance();
    engine::TextureCache::getInstance()->removeAllTextures();
    // With the records gone, the next addZwoptexData for a path reads its names afresh.
    atlasFrames.clear();
}
