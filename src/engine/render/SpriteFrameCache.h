// Sprite frames by name, loaded from property-list atlases (picture + frame description).
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    /// The process-wide cache (created on first use).
    static SpriteFrameCache* getInstance();
    /// Destroys the instance and every frame it holds.
    static void destroyInstance();
    /// Adds the frames of a property-list atlas; its picture is the metadata's textureFileName or
    /// the atlas path with .png. A path already loaded is skipped.
    void addSpriteFramesWithFile(const std::string& plistPath);
    /// Adds one frame under name (retained).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// The frame with that name, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    /// Drops every frame.
    void removeSpriteFrames();
    /// Number of frames held.
    std::size_t size() const { return _frames.size(); }
    ~SpriteFrameCache();

private:
    std::map<std::string, SpriteFrame*> _frames;
    std::set<std::string> _loadedFiles;
};

/// The engine's cache of named animations, which the resource manager's purge destroys with the
/// other caches. The game plays its flip-books itself, so nothing is stored in it.
class AnimationCache {
public:
    /// The process-wide cache (created on first use).
    static AnimationCache* getInstance();
    /// Destroys the instance.
    static void destroyInstance();
};

}  // namespace engine
