// Writes every asset of the table into an asset folder, then the manifest.
#pragma once

#include <string>

namespace assetgen {

struct GenerateOptions {
    std::string outDir;      // the asset tree, e.g. <build>/assets
    std::string fontSource;  // the TTF installed under the game's font name
};

/// Generates every picture, sound and the font, and writes manifest.txt last; false with a message on
/// the first failure.
bool generateAll(const GenerateOptions& options, std::string& error);

/// Lays the pictures whose path starts with `prefix` out on one labelled sheet, for looking at them.
bool writeContactSheet(const std::string& outDir, const std::string& prefix, const std::string& sheetPath,
                       std::string& error);

}  // namespace assetgen
