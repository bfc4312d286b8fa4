// Reading the generated asset tree in tests: the manifest, PNG sizes, asset paths quoted in source code.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettest {

struct ManifestEntry {
    std::string kind;  // picture, sound, font
    std::string size;  // "WxH" for pictures, bytes otherwise
};

/// path -> entry; empty when the manifest is missing.
std::map<std::string, ManifestEntry> readManifest(const std::string& assetDir);

/// Width and height from a PNG's header; false when the file is not a PNG.
bool pngSize(const std::string& file, int& width, int& height);

/// String literals in `source` that start with one of the game's asset folders or "spinner".
std::vector<std::string> assetLiterals(const std::string& source);

/// What a literal needs from the manifest: an exact file, a printf pattern, or a name prefix; returns
/// an empty string when satisfied, otherwise why not.
std::string checkLiteral(const std::string& literal, const std::map<std::string, ManifestEntry>& manifest,
                         const std::string& assetDir);

}  // namespace assettest
