// Picture cache: each path decoded once and kept, decode failures remembered, decoded bytes bounded.
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
std::size_t pixelBytes(const Texture2D& texture) {
    return static_cast<std::size_t>(texture.getPixelsWide()) *
           static_cast<std::size_t>(texture.getPixelsHigh()) * 4u;
}
}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(std::string_view view) {
    auto found = _textures.find(view);
    if (found != _textures.end()) return found->second;
    // A picture is asked for again at every frame that shows it: without the record a large
    // broken one would be decoded each time.
    if (view.empty() || _undecodable.find(view) != _undecodable.end()) return nullptr;

    const std::string path(view);
    const std::size_t room = _decodedBytesLimit > _decodedBytes ? _decodedBytesLimit - _decodedBytes : 0;
    Texture2D* texture = Texture2D::createWithFile(path, room);
    if (!texture) {
        if (FileUtils::getInstance()->isFileExist(path)) _undecodable.insert(path);
        if (_missing.insert(path).second) warn("TextureCache: cannot load picture \"%s\"", path.c_str());
        return nullptr;
    }
    texture->retain();
    _textures.emplace(path, texture);
    _decodedBytes += pixelBytes(*texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = _textures.find(path);
    return found == _textures.end() ? nullptr : found->second;
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& entry : _textures) out.push_back(entry.first);
    return out;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
    _undecodable.clear();
    _decodedBytes = 0;
}

}  // namespace engine
