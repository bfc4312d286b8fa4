// Map cache: one counted reference per successfully parsed file name.
#include "KZEngine/Tiled/TiledManager.h"

namespace {
TiledManager* s_instance = nullptr;
}  // namespace

TiledManager* TiledManager::getInstance() {
    if (!s_instance) s_instance = new TiledManager();
    return s_instance;
}

TiledManager* TiledManager::getInstanceIfExists() {
    return s_instance;
}

void TiledManager::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TiledManager::~TiledManager() {
    removeAllMapInfo();
}

void TiledManager::readTMX(const std::string& file) {
    if (_mapInfos.count(file)) return;
    TiledMapInfo* info = TiledMapInfo::create(file);
    if (info) info->retain();
    _mapInfos[file] = info;
}

TiledMapInfo* TiledManager::getMapInfo(const std::string& file) const {
    auto it = _mapInfos.find(file);
    return it == _mapInfos.end() ? nullptr : it->second;
}

void TiledManager::removeAllMapInfo() {
    for (auto& entry : _mapInfos)
        if (entry.second) entry.second->release();
    _mapInfos.clear();
}
