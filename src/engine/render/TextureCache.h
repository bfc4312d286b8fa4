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
    /// Most bytes of decoded pixels the cached pictures hold together: about ten times what the
    /// game's own pictures take (22 MB). A picture that would go beyond it is refused.
    static constexpr std::size_t kMaxDecodedBytes = std::size_t{256} << 20;

    /// Loads (once) and returns the picture at path, or null with a log line when it is missing,
    /// cannot be decoded or does not fit the decoded-bytes limit. A missing file is looked for again
    /// at the next request (it may appear); one that was read and failed is not decoded again until
    /// the purge. A cached picture is found by the view, without a string made of it.
    Texture2D* addImage(std::string_view path);
    /// The cached texture for path, or null.
    Texture2D* getTextureForKey(const std::string& path) const;
    /// Releases every cached texture; pictures that failed to decode are tried again afterwards.
    void removeAllTextures();
    /// Paths that were asked for and could not be loaded.
    const std::set<std::string>& getMissingFiles() const { return _missing; }
    /// Forgets the record of paths that could not be loaded.
    void clearMissingFiles() {
        _missing.clear();
        _undecodable.clear();
    }
    /// Replaces kMaxDecodedBytes (tests).
    void setDecodedBytesLimit(std::size_t bytes) { _decodedBytesLimit = bytes; }
    /// Number of cached textures.
    std::size_t size() const { return _textures.size(); }
    /// The paths of the cached textures, in order.
    std::vector<std::string> paths() const;
    /// Bytes of decoded pixels the cached textures hold (four per pixel).
    std::size_t decodedBytes() const { return _decodedBytes; }

    ~TextureCache();

private:
    std::map<std::string, Texture2D*, std::less<>> _textures;
    std::set<std::string> _missing;
    // Read but not decoded (damaged, or beyond the limit): not read again until the purge.
    std::set<std::string, std::less<>> _undecodable;
    std::size_t _decodedBytes = 0;
    std::size_t _decodedBytesLimit = kMaxDecodedBytes;
};

}  // namespace engine
