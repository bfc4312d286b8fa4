// Every asset path the game's code names is in the manifest, and every table entry is on disk.
#include "tests/assets/AssetFiles.h"
#include "tools/assetgen/AssetTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace assettest;

namespace {

// Root of the generated asset tree, fixed at build time by the macro. Manifest and table paths are
// relative to it, so the tests join them with a slash.
const std::string kAssets = ICICLE_ASSET_DIR;

// Reads in binary mode so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string rather than an error, so a caller that cares must check existence first.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AssetManifest, EveryPathQuotedInTheGameCodeExists) {
    const auto manifest = readManifest(kAssets);
    // Stops here because an empty manifest would make the literals below fail one by one and bury
    // the real cause.
    ASSERT_FALSE(manifest.empty()) << "no manifest in " << kAssets;
    int scanned = 0;
    // The game library: every folder of src/ but the engine's.
    for (const auto& folder : fs::directory_iterator(fs::path(ICICLE_SOURCE_DIR) / "src")) {
        // Only folders directly under src/ are entered, so a source file lying in src/ itself is
        // not scanned.
        if (!folder.is_directory() || folder.path().filename() == "engine") continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            for (const std::string& literal : assetLiterals(slurp(entry.path()))) {
                ++scanned;
                // A non-fatal check, so one run reports each missing asset with the file that
                // quotes it.
                EXPECT_EQ(checkLiteral(literal, manifest, kAssets), "")
                    << '"' << literal << "\" in " << fs::relative(entry.path(), ICICLE_SOURCE_DIR).string();
            }
        }
    }
    // Without this, a wrong source folder or a scanner that finds nothing would let the test pass
    // having checked nothing.
    EXPECT_GT(scanned, 0) << "no asset literal found under src/";
    std::cout << "asset literals checked: " << scanned << "\n";
}

TEST(AssetManifest, ScannerFindsLiteralsAndFlagsWhatIsMissing) {
    // Scanned as text, never compiled. The raw string keeps the inner quotes unescaped, just as
    // they stand in a real source file.
    const std::string source = R"src(
        sprite("test/ui/btn_back.png"); play("sound/btn_01.wav");
        auto prefix = "test/char/oni/cha_oni_";
        snprintf(buf, n, "test/item/img_item_coin_%d.png", i);
        snprintf(buf, n, "test/char/monster/mob_slime_idle_%02d.png", i);
        load("tiled/ih1.tmx"); label("fonts/Literat Black DB.ttf"); spin("spinner_in.png");
        bad("test/ui/btn_nothing.png"); bad2("test/effect/img_none_%d.png"); bad3("test/char/zed/");
    )src";
    const auto literals = assetLiterals(source);
    // Seven literals that should resolve plus the three bad ones. This has to hold before the
    // lookups below: indexing the map with a literal the scanner missed would create an empty
    // string, which reads as satisfied.
    ASSERT_EQ(literals.size(), 10u);  // the tiled/ map is not an asset of this tree
    const auto manifest = readManifest(kAssets);
    std::map<std::string, std::string> verdict;
    for (const auto& l : literals) verdict[l] = checkLiteral(l, manifest, kAssets);
    EXPECT_EQ(verdict["test/ui/btn_back.png"], "");
    EXPECT_EQ(verdict["sound/btn_01.wav"], "");
    EXPECT_EQ(verdict["test/char/oni/cha_oni_"], "");
    EXPECT_EQ(verdict["test/item/img_item_coin_%d.png"], "");
    EXPECT_EQ(verdict["test/char/monster/mob_slime_idle_%02d.png"], "");
    EXPECT_EQ(verdict["fonts/Literat Black DB.ttf"], "");
    EXPECT_EQ(verdict["spinner_in.png"], "");
    // One failure for each way a literal can be matched: exact file, printf pattern and name
    // prefix.
    EXPECT_EQ(verdict["test/ui/btn_nothing.png"], "not in the manifest");
    EXPECT_EQ(verdict["test/effect/img_none_%d.png"], "no asset matches the pattern");
    EXPECT_EQ(verdict["test/char/zed/"], "no asset starts with this prefix");
}

TEST(AssetManifest, EveryTableEntryIsListedAndOnDiskWithItsSize) {
    const auto manifest = readManifest(kAssets);
    for (const auto& a : assetgen::assetTable()) {
        SCOPED_TRACE(a.path);
        auto it = manifest.find(a.path);
        // Fatal, because the iterator is dereferenced below.
        ASSERT_NE(it, manifest.end());
        const std::string file = kAssets + "/" + a.path;
        ASSERT_TRUE(fs::exists(file));
        EXPECT_GT(fs::file_size(file), 0u);
        // A picture's size must agree in three places: the PNG header, the table and the manifest
        // text, for example "640x960". Other kinds are listed by their byte count on disk.
        if (a.kind == assetgen::AssetKind::Picture) {
            int w = 0, h = 0;
            ASSERT_TRUE(pngSize(file, w, h));
            EXPECT_EQ(w, a.width);
            EXPECT_EQ(h, a.height);
            EXPECT_EQ(it->second.size, std::to_string(w) + "x" + std::to_string(h));
        } else {
            EXPECT_EQ(it->second.size, std::to_string(fs::file_size(file)));
        }
    }
    // Each table path was found above, so equal counts mean the manifest has no leftover entries,
    // given that table paths are distinct.
    EXPECT_EQ(manifest.size(), assetgen::assetTable().size());
}

TEST(AssetManifest, ChunkMapsAreCopiedBesideTheGeneratedAssets) {
    fs::path committed = fs::path(ICICLE_SOURCE_DIR) / "assets" / "tiled";
    if (!fs::exists(committed)) GTEST_SKIP() << "no committed chunk maps yet";
    for (const auto& entry : fs::directory_iterator(committed)) {
        const auto ext = entry.path().extension();
        if (ext != ".tmx" && ext != ".tsx") continue;
        fs::path copy = fs::path(kAssets) / "tiled" / entry.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << copy;
        // Compares contents, so a stale copy fails even though the file exists.
        EXPECT_EQ(slurp(copy), slurp(entry.path())) << copy;
    }
}

}  // namespace
