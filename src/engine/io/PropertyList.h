// Apple XML property-list reader (sprite-frame atlases and similar data files).
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {

/// Reads the plist's top-level dictionary from a file (resolved through FileUtils); empty map + log on
/// failure.
ValueMap readPlistDictionary(const std::string& fullPathOrRelative);
/// Reads the top-level dictionary from a document in memory; empty map + log on failure.
/// dict, array, string, integer, real, true and false map to Values; date and data stay strings.
ValueMap readPlistDictionaryFromData(const char* data, size_t length);

}  // namespace engine
