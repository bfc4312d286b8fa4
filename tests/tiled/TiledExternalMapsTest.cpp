// Maps from outside: the Tiled editor's own example maps through our reader, and our chunk maps
// through Tiled's renderer. Both skip where Debian's tiled package is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "tests/tiled/TmxTestUtil.h"

namespace {

// Checks the reader and the game's maps against the Tiled editor. The first test parses a few of
// the editor's example maps and compares size, orientation, first tileset and tile data with known
// values. The second goes the other way and has Tiled's command-line renderer draw each of the
// thirty chunk maps. Each test skips itself when the installed files or program it needs are not
// there.
const char* const kExamples = "/usr/share/doc/tiled/examples";

// What is expected of one map. The sizes are in tiles, and float because they are compared as an
// engine::Size.
struct Example {
    const char* file;
    int orientation;
    float width, height;
    const char* firstTileset;
};

TEST(TiledExampleMapsTest, EditorExamplesAreRead) {
    if (!std::filesystem::is_directory(kExamples))
        GTEST_SKIP() << "Tiled's example maps are not installed (" << kExamples << "); apt-get install tiled";
    const Example examples[] = {
        {"desert.tmx", TMX_ORIENTATION_ORTHO, 40, 40, "Desert"},
        {"isometric_grass_and_water.tmx", TMX_ORIENTATION_ISO, 25, 25, "isometric_grass_and_water"},
        {"hexagonal-mini.tmx", TMX_ORIENTATION_HEX, 20, 20, "hex mini"},
        {"perspective_walls.tmx", TMX_ORIENTATION_ORTHO, 32, 32, "perspective_walls"},
        {"rpg/island.tmx", TMX_ORIENTATION_ORTHO, 58, 47, "beach_tileset"},
    };
    for (const auto& e : examples) {
        std::string path = std::string(kExamples) + "/" + e.file;
        SCOPED_TRACE(path);
        // A single example that is not installed is passed over, so a package with a different set
        // of maps does not fail the test.
        if (!std::filesystem::exists(path)) continue;
        long before = engine::Ref::liveCount();
        {
            engine::LogCapture log;
            TiledMapInfo* info = TiledMapInfo::create(path);
            ASSERT_NE(info, nullptr);
            // Matches the reader's message for failed Base64 as well as the one for a failed
            // inflate, since both end in these words.
            EXPECT_FALSE(log.contains("data error")) << testing::PrintToString(log.lines());
            EXPECT_FALSE(log.contains("Assert failed")) << testing::PrintToString(log.lines());
            EXPECT_EQ(info->mapOrientation, e.orientation);
            EXPECT_EQ(info->mapSizeInTiles, engine::Size(e.width, e.height));
            ASSERT_FALSE(info->tilesetInfos.empty());
            EXPECT_EQ(info->tilesetInfos[0]->tilesetName, e.firstTileset);
            EXPECT_EQ(info->tilesetInfos[0]->firstGID, 1u);
            EXPECT_FALSE(info->tilesetInfos[0]->imagePath.empty());
            ASSERT_FALSE(info->layerInfos.empty());
            // Every layer with data holds real tiles: a GID that a tileset of the map could own.
            for (const TiledLayerInfo* layer : info->layerInfos) {
                // The array is null for a layer whose data the reader does not take, such as CSV,
                // so there is nothing to check.
                if (!layer->tileGIDs) continue;
                std::size_t used = 0;
                for (std::size_t i = 0; i < layer->tileCount; ++i) {
                    // TMX keeps flip flags in the top bits of a GID. Without the mask a tile 5
                    // flipped horizontally would read as 2147483653 and fail the range check
                    // below.
                    uint32_t gid = layer->tileGIDs[i] & TMX_TILE_GID_MASK;
                    used += gid != 0;
                    EXPECT_LT(gid, 100000u);
                }
                // All zeros would mean the data was decoded to nothing, which the range check
                // alone would let through.
                EXPECT_GT(used, 0u) << layer->layerName;
            }
        }
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(engine::Ref::liveCount(), before);
    }
}

TEST(TmxRasterizerTest, TiledRendersEveryChunkMap) {
    // The shell's command -v exits with 0 only if the program can be found.
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed (Debian package tiled)";
    tmxtest::ScratchDir out("tiled_raster");
    // The build's copy sits beside the generated pictures, so the tileset image is found there.
    std::string dir = std::string(ICICLE_BINARY_DIR) + "/assets/tiled";
    if (!std::filesystem::exists(dir + "/ih1.tmx")) dir = std::string(ICICLE_SOURCE_DIR) + "/assets/tiled";
    for (int n = 1; n <= 30; ++n) {
        std::string map = dir + "/ih" + std::to_string(n) + ".tmx";
        std::string png = out.path() + "/ih" + std::to_string(n) + ".png";
        // The offscreen platform lets Qt run without a display, and the quotes keep paths with
        // spaces in one piece.
        std::string cmd =
            "QT_QPA_PLATFORM=offscreen tmxrasterizer '" + map + "' '" + png + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << map;
        // Has to stop the test, because file_size throws when the file does not exist.
        ASSERT_TRUE(std::filesystem::exists(png)) << map;
        EXPECT_GT(std::filesystem::file_size(png), 100u) << map;
    }
}

}  // namespace
