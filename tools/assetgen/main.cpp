// Command line of the asset generator: icicle_assetgen --out DIR --font TTF [--sheet PREFIX FILE].
#include "tools/assetgen/Generator.h"

#include <cstdio>
#include <cstring>
#include <string>

// Parses the arguments, then either writes one contact sheet or runs the full generation. The exit
// status is 2 for bad usage, 1 when the chosen job fails and leaves its reason in error, and 0 on
// success.
int main(int argc, char** argv) {
    assetgen::GenerateOptions options;
    std::string sheetPrefix, sheetFile;
    bool sheetOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--out") && i + 1 < argc)
            options.outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--font") && i + 1 < argc)
            options.fontSource = argv[++i];
        else if (!std::strcmp(argv[i], "--sheet") && i + 2 < argc) {
            // Both increments stay in range because the branch needs i + 2 < argc.
            sheetPrefix = argv[++i];
            sheetFile = argv[++i];
            sheetOnly = true;
        } else {
            // Reached by unknown arguments and by flags short of values: a trailing "--out" fails
            // i + 1 < argc.
            std::fprintf(stderr, "usage: %s --out DIR --font TTF [--sheet PREFIX FILE]\n", argv[0]);
            return 2;
        }
    }
    if (options.outDir.empty()) {
        std::fprintf(stderr, "icicle_assetgen: --out is required\n");
        return 2;
    }
    std::string error;
    // Returns before the font check, so a sheet needs --out but not --font.
    if (sheetOnly) {
        if (!assetgen::writeContactSheet(options.outDir, sheetPrefix, sheetFile, error)) {
            std::fprintf(stderr, "icicle_assetgen: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (options.fontSource.empty()) {
        std::fprintf(stderr, "icicle_assetgen: --font is required\n");
        return 2;
    }
    if (!assetgen::generateAll(options, error)) {
        std::fprintf(stderr, "icicle_assetgen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
