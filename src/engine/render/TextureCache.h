// Pictures loaded once per path (PNG through libpng, on every platform) and kept until purged.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture2D.h"

namespace engine {

class TextureCache {
public:
    /// The process-wide cache.
    static TextureCache* getInstance();
    /// Loads (once) and returns the picture at path, or null with a log line when it is missing.
    /// A cached picture is found by the view, without a string made of it.
    Texture2D* addImage(std::string_view path);
    /// The cached texture for path, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    /// Releases every cached texture.
    void removeAllTextures();
    /// Paths that were asked for and could not be loaded.
    const std::set<std::string>& getMissingFiles() const { return _missing; }
    /// Forgets the missing-file record.
    void clearMissingFiles() { _missing.clear(); }
    /// Number of cached textures.
    std::size_t size() const { return _textures.size(); }
    /// The paths of the cached textures, in order.
    std::vector<std::string> paths() const;
    /// Bytes of decoded pixels the cached textures hold (four per pixel).
    std::size_t decodedBytes() const;

    ~TextureCache();

private:
    std::map<std::string, Texture2D*, std::less<>> _textures;
    std::set<std::string> _missing;
};

}  // namespace engine
