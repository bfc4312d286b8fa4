// Writes a two-frame sprite atlas (picture and property-list description) for tests.
#pragma once

#include <fstream>
#include <string>

#include "Pictures.h"

/// Writes <dir>/<stem>.png and <dir>/<stem>.plist with frames "<stem>_a" and "<stem>_b"; returns the plist
/// path.
inline std::string writeAtlas(const std::string& dir, const std::string& stem) {
    writePicture(dir, stem + ".png", 4, 2);
    const std::string path = dir + "/" + stem + ".plist";
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                           "<key>frames</key><dict>\n"
                           "<key>"
                        << stem
                        << "_a</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>\n"
                           "<key>"
                        << stem
                        << "_b</key><dict><key>frame</key><string>{{2,0},{2,2}}</string></dict>\n"
                           "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>"
                        << stem << ".png</string></dict>\n</dict></plist>\n";
    return path;
}
