/*
 * Turns property-list atlases into frames that can be looked up by name. Loading reads the
 * dictionary, settles the picture's path, gets the texture from TextureCache and hands one
 * SpriteFrame per entry to addSpriteFrame. The frame map owns one reference for each name, given
 * back when the name is replaced or the map is emptied. Both caches here are created on first use,
 * and asking for one after destroyInstance builds a fresh, empty one.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/io/PropertyList.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

SpriteFrameCache* g_frameCache = nullptr;
AnimationCache* g_animationCache = nullptr;

// Atlas geometry is written as "{{x,y},{w,h}}", "{x,y}" or "{w,h}".
Rect parseRect(const std::string& s) {
    float x = 0, y = 0, w = 0, h = 0;
    // sscanf stops at the first mismatch and leaves the rest at 0, so an empty string gives a zero
    // rect. "{{2,3},{40,50}}" gives x 2, y 3, w 40, h 50.
    std::sscanf(s.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h);
    return {x, y, w, h};
}

Vec2 parsePair(const std::string& s) {
    float a = 0, b = 0;
    std::sscanf(s.c_str(), " { %f , %f }", &a, &b);
    return {a, b};
}

// The result refers into map or to the shared null value, so it must not be used after map is
// gone.
const Value& entry(const ValueMap& map, const char* key, const char* fallbackKey) {
    auto found = map.find(key);
    if (found != map.end()) return found->second;
    found = map.find(fallbackKey);
    return found != map.end() ? found->second : Value::Null;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!g_frameCache) g_frameCache = new SpriteFrameCache();
    return g_frameCache;
}

void SpriteFrameCache::destroyInstance() {
    delete g_frameCache;
    g_frameCache = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    if (_loadedFiles.count(plistPath)) return;
    ValueMap dict = readPlistDictionary(plistPath);
    auto frames = dict.find("frames");
    if (frames == dict.end() || frames->second.getType() != Value::Type::MAP) {
        log("SpriteFrameCache: no frames in \"%s\"", plistPath.c_str());
        return;
    }
    std::string texturePath;
    auto meta = dict.find("metadata");
    if (meta != dict.end()) {
        const ValueMap& m = meta->second.asValueMap();
        auto name = m.find("textureFileName");
        if (name != m.end() && !name->second.asString().empty())
            texturePath = folderOf(plistPath) + name->second.asString();
    }
    if (texturePath.empty()) {
        // Without a name in the metadata the extension is swapped: "ui/a.plist" looks for
        // "ui/a.png".
        texturePath = plistPath;
        auto dot = texturePath.find_last_of('.');
        if (dot != std::string::npos) texturePath.erase(dot);
        texturePath += ".png";
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) return;
    // Recorded only once the picture is there, so an atlas whose picture failed to load is tried
    // again at the next call.
    _loadedFiles.insert(plistPath);

    for (const auto& item : frames->second.asValueMap()) {
        const ValueMap& f = item.second.asValueMap();
        Rect rect = parseRect(entry(f, "frame", "textureRect").asString());
        const Value& rotatedValue = entry(f, "rotated", "textureRotated");
        bool rotated = !rotatedValue.isNull() && rotatedValue.asBool();
        Vec2 offset = parsePair(entry(f, "offset", "spriteOffset").asString());
        Vec2 source = parsePair(entry(f, "sourceSize", "spriteSourceSize").asString());
        if (rect.size == Size::ZERO) {
            // The oldest format lists x, y, width and height as numbers.
            rect = Rect(f.count("x") ? f.at("x").asFloat() : 0.f, f.count("y") ? f.at("y").asFloat() : 0.f,
                        f.count("width") ? f.at("width").asFloat() : 0.f,
                        f.count("height") ? f.at("height").asFloat() : 0.f);
        }
        // A missing source size parses as zero, and create then uses the rect's size instead.
        addSpriteFrame(SpriteFrame::create(texture, rect, rotated, offset, Size(source)), item.first);
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released: adding the same frame again under its name could
    // otherwise destroy it in between.
    frame->retain();
    auto found = _frames.find(name);
    if (found != _frames.end()) found->second->release();
    _frames[name] = frame;
}

// The caller gets no reference of its own and must retain a frame it keeps beyond its replacement
// or removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    // Forgetting the paths too lets the same atlases be loaded again; otherwise they would be
    // skipped with no frames held.
    _loadedFiles.clear();
}

AnimationCache* AnimationCache::getInstance() {
    if (!g_animationCache) g_animationCache = new AnimationCache();
    return g_animationCache;
}

void AnimationCache::destroyInstance() {
    delete g_animationCache;
    g_animationCache = nullptr;
}

}  // namespace engine
