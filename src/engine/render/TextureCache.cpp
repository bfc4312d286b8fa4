#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/decode/PngCodec.h"

namespace engine {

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
    if (view.empty()) return nullptr;

    const std::string path(view);
    std::vector<unsigned char> bytes;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance()->getFileData(path, bytes))
        texture = Texture2D::createWithImage(decodePng(bytes), path);
    if (!texture) {
        if (_missing.insert(path).second) warn("TextureCache: cannot load picture \"%s\"", path.c_str());
        return nullptr;
    }
    texture->retain();
    _textures.emplace(path, texture);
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

std::size_t TextureCache::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : _textures)
        bytes += static_cast<std::size_t>(entry.second->getPixelsWide()) *
                 static_cast<std::size_t>(entry.second->getPixelsHigh()) * 4u;
    return bytes;
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

}  // namespace engine
