// Helpers for the TMX tests: encoders for tile data, a scratch folder, and a text dump of a description.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KZEngine/Tiled/TiledXMLParser.h"

namespace tmxtest {

/// Little-endian bytes of the GIDs, as TMX stores them.
std::string gidBytes(const std::vector<uint32_t>& gids);
/// Standard Base64 of bytes.
std::string base64(const std::string& bytes);
/// zlib ("zlib") or gzip ("gzip") stream of bytes.
std::string compress(const std::string& bytes, const std::string& method);
/// A zlib stream that inflates to `size` zero bytes, built without holding them.
std::string zeroBomb(std::size_t size);

/// Every field of a description as sorted text, so two parses can be compared.
std::string describe(const TiledMapInfo& info);

/// A fresh folder under the build tree, emptied when the object goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    const std::string& path() const { return _path; }
    /// Writes a file in the folder; returns its full path.
    std::string write(const std::string& name, const std::string& content) const;

private:
    std::string _path;
};

/// A map around the given body (16 x 4 tiles of 40 px unless the map element is replaced).
std::string wrapMap(const std::string& body, const std::string& mapAttributes = "");

}  // namespace tmxtest
