// Cache of parsed TMX maps by file name, kept for the life of the process.
#pragma once

#include <map>
#include <string>

#include "KZEngine/Tiled/TiledXMLParser.h"

class TiledManager {
public:
    /// The process-wide cache, created on first use.
    static TiledManager* getInstance();
    /// The cache if it was ever created, else null.
    static TiledManager* getInstanceIfExists();
    /// Deletes the cache (and every description it holds) if it exists.
    static void destroyInstance();

    ~TiledManager();
    TiledManager(const TiledManager&) = delete;
    TiledManager& operator=(const TiledManager&) = delete;

    /// Parses file once; a failed parse is remembered as null and not retried.
    void readTMX(const std::string& file);
    /// The description read under file, or null (never read, or failed); no reference is handed over.
    TiledMapInfo* getMapInfo(const std::string& file) const;
    /// Releases every description and forgets every file.
    void removeAllMapInfo();

private:
    TiledManager() = default;

    std::map<std::string, TiledMapInfo*> _mapInfos;
};
