// Registry of sprite-frame atlases: adds them to the engine cache and remembers their frame names.
#pragma once

#include <map>
#include <string>
#include <vector>

class ResourceManager {
public:
    /// The process-wide registry, created on first use.
    static ResourceManager* getInstance();
    /// Deletes the registry.
    static void destroyInstance();

    /// Adds the atlas's frames to the engine cache and, the first time, records their names.
    void addZwoptexData(const char* path);
    /// The frame names recorded for path; empty (and "@@ @@" logged) for an atlas never added.
    std::vector<std::string> getSpriteFrames(const char* path);
    /// Drops the engine's sprite-frame, animation and texture caches and every record.
    void purgeAllCaches();

private:
    ResourceManager() = default;
    std::map<std::string, std::vector<std::string>> atlasFrames;
};
