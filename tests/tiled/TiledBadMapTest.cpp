// TMX reader on broken input: never a crash, an over-read, an unbounded allocation or a leak.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "engine/io/Inflate.h"
#include "tests/tiled/TmxTestUtil.h"

using tmxtest::base64;
using tmxtest::compress;
using tmxtest::gidBytes;
using tmxtest::wrapMap;

namespace {

// Feeds broken and hostile maps to the TMX reader and checks how it copes. Small helpers build
// layer and data elements, badMaps puts them into a table of cases, and one loop parses each case
// and compares the outcome, the log and the layer contents. The remaining tests check the
// inflating fixture itself and external tilesets that refer to themselves, are missing or are cut
// off. Descriptions are autoreleased, so the leak checks clear the pool before they compare the
// count of live objects.
std::string layer(const std::string& size, const std::string& data) {
    return "<layer name=\"l\" " + size + ">" + data + "</layer>";
}

// Puts the payload between line breaks and a space, so the cases that expect GIDs also need the
// reader to cope with white space around Base64. An empty compression leaves the attribute out
// altogether instead of writing an empty one, and an empty payload still leaves white space as the
// element's text.
std::string b64Data(const std::string& payload, const std::string& compression = "") {
    std::string attr = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attr + ">\n " + payload + "\n</data>";
}

// Copies the first layer's GIDs so they can be compared as a vector. A layer without a tile array
// gives an empty vector, which is how the cases recognise data that was refused. The copy trusts
// tileCount to be the length of the array.
std::vector<uint32_t> gidsOf(const TiledMapInfo* info) {
    const TiledLayerInfo* l = info->layerInfos.at(0);
    if (!l->tileGIDs) return {};
    return std::vector<uint32_t>(l->tileGIDs, l->tileGIDs + l->tileCount);
}

// One row of the table. A null logLine means the log is not checked, not that it must be silent.
struct BadMap {
    const char* name;
    std::string tmx;
    bool parses;          // create returns a description
    const char* logLine;  // a line that must be logged (or null)
    // Run only when a description came back, so it may use its argument without a null check. A
    // nullptr in the table makes an empty function, which the loop skips.
    std::function<void(const TiledMapInfo*)> check;
};

std::vector<BadMap> badMaps() {
    // Four GIDs are 16 bytes, exactly a 2 x 2 layer. Cases with another layer size use the same
    // bytes to be too short or too long.
    const std::string fourGids = gidBytes({1, 2, 3, 4});
    const std::string zlib = compress(fourGids, "zlib");
    std::string corrupt = zlib;
    // A zlib stream starts with a two-byte header, so changing bytes 4 and 5 leaves that header
    // valid and damages what follows. The failure then has to be noticed while inflating, not when
    // the stream is opened.
    corrupt[4] = static_cast<char>(corrupt[4] ^ 0x55);
    corrupt[5] = static_cast<char>(corrupt[5] ^ 0x55);
    // A well-formed map, so that in the truncated case the cut is the only thing wrong with it.
    const std::string ok = wrapMap("");
    // The size cases are picked by their arithmetic. 4294967297 is 2^32 + 1, which would become 1
    // if cut to 32 bits, so the layer would pass as 1 x 1 unless the full value is checked. 5000 x
    // 5000 is 25,000,000 tiles and is refused alone, while 4000 x 4000 is 16,000,000 and only the
    // second such layer is refused, because the two together make 32,000,000.
    return {
        {"truncated XML", ok.substr(0, ok.size() / 2), false, nullptr, nullptr},
        {"empty document", "", false, nullptr, nullptr},
        {"not XML at all", "\x89PNG\r\n\x1a\n", false, nullptr, nullptr},
        {"XML data without a layer", wrapMap("<data><tile gid=\"3\"/></data>"), true, nullptr,
         [](const TiledMapInfo* m) { EXPECT_TRUE(m->layerInfos.empty()); }},
        {"Base64 data without a layer", wrapMap(b64Data(base64(fourGids), "zlib")), true, nullptr,
         [](const TiledMapInfo* m) { EXPECT_TRUE(m->layerInfos.empty()); }},
        {"object without a group", wrapMap("<object x=\"1\" y=\"2\"><polygon points=\"1,1\"/></object>"),
         true, nullptr, [](const TiledMapInfo* m) { EXPECT_TRUE(m->objectGroupList.empty()); }},
        {"polygon without an object", wrapMap("<objectgroup><polyline points=\"1,1 2,2\"/></objectgroup>"),
         true, nullptr, [](const TiledMapInfo* m) { EXPECT_TRUE(m->objectGroupList[0]->objects.empty()); }},
        {"property without an owner",
         wrapMap("<layer width=\"1\" height=\"1\"/><property name=\"a\" value=\"b\"/>"), true,
         "Cannot add property named 'a' with value 'b'",
         [](const TiledMapInfo* m) { EXPECT_TRUE(m->layerInfos[0]->layerProperties.empty()); }},
        {"tile property before any tileset",
         wrapMap("<tile id=\"1\"><property name=\"a\" value=\"b\"/></tile>"), true, nullptr,
         [](const TiledMapInfo* m) { EXPECT_TRUE(m->tileProperties.empty()); }},
        {"polygon with coordinates beyond any integer",
         wrapMap("<objectgroup x=\"1\" y=\"1\"><object><polygon "
                 "points=\"99999999999999999999,-99999999999999999999 "
                 "12,x\"/></object></objectgroup>"),
         true, nullptr,
         [](const TiledMapInfo* m) {
             const auto& points = m->objectGroupList[0]->objects[0].asValueMap().at("points").asValueVector();
             // The points are indexed below, so a wrong count must stop here. Inside a lambda
             // ASSERT leaves only the lambda, and the loop still goes on to its leak check.
             ASSERT_EQ(points.size(), 2u);
             // The group's x of 1 tile adds 40 px to each point, so a huge x has to stay at
             // INT_MAX and not wrap round when the offset is added.
             EXPECT_EQ(points[0].asValueMap().at("x").asInt(), INT_MAX);
             EXPECT_EQ(points[0].asValueMap().at("y").asInt(), INT_MIN);
             // 12 is the point's own x and 40 the group's offset, one tile of 40 px. The object
             // has no x of its own, so it adds nothing. The unreadable y of this point is left
             // unchecked.
             EXPECT_EQ(points[1].asValueMap().at("x").asInt(), 12 + 40);
         }},
        {"image before any tileset", wrapMap("<image source=\"x.png\"/>"), true, nullptr,
         [](const TiledMapInfo* m) { EXPECT_TRUE(m->tilesetInfos.empty()); }},
        {"Base64 decoding short",
         wrapMap(layer("width=\"2\" height=\"2\"", b64Data(base64(gidBytes({7, 8}))))), true, nullptr,
         [](const TiledMapInfo* m) {
             // Two GIDs are 8 bytes for a layer that needs 16. The tiles that got no data must
             // read as 0, the empty tile, and not as uninitialised memory.
             EXPECT_EQ(gidsOf(m), (std::vector<uint32_t>{7, 8, 0, 0}));
         }},
        {"Base64 decoding long", wrapMap(layer("width=\"2\" height=\"1\"", b64Data(base64(fourGids)))), true,
         nullptr,
         [](const TiledMapInfo* m) {
             // The layer's size decides the length: two tiles take the first 8 of the 16 bytes and
             // the rest is dropped.
             EXPECT_EQ(gidsOf(m), (std::vector<uint32_t>{1, 2}));
         }},
        {"Base64 with a half GID",
         wrapMap(layer("width=\"2\" height=\"1\"", b64Data(base64(gidBytes({5}) + "\x01\x02")))), true,
         nullptr,
         [](const TiledMapInfo* m) {
             // Six bytes hold one whole GID and two bytes over. The leftover must not be read as a
             // partial GID, which would give 0x0201, or 513, in the second tile.
             EXPECT_EQ(gidsOf(m), (std::vector<uint32_t>{5, 0}));
         }},
        {"Base64 that is not Base64", wrapMap(layer("width=\"2\" height=\"1\"", b64Data("!!!*"))), true,
         "vandor: TiledMap: decode data error",
         [](const TiledMapInfo* m) { EXPECT_TRUE(gidsOf(m).empty()); }},
        {"empty Base64", wrapMap(layer("width=\"2\" height=\"1\"", b64Data(""))), true,
         "vandor: TiledMap: decode data error", nullptr},
        {"corrupt zlib stream", wrapMap(layer("width=\"2\" height=\"2\"", b64Data(base64(corrupt), "zlib"))),
         true, "vandor: TiledMap: inflate data error",
         [](const TiledMapInfo* m) { EXPECT_TRUE(gidsOf(m).empty()); }},
        {"truncated gzip stream",
         wrapMap(layer("width=\"2\" height=\"2\"",
                       b64Data(base64(compress(fourGids, "gzip").substr(0, 12)), "gzip"))),
         true, "vandor: TiledMap: inflate data error", nullptr},
        {"zlib stream inflating short",
         wrapMap(layer("width=\"3\" height=\"2\"", b64Data(base64(zlib), "zlib"))), true,
         "KZEngine/Tiled/TiledXMLParser function:endBase64Data line:",
         [](const TiledMapInfo* m) {
             // The layer needs 24 bytes and the stream yields 16. What was inflated is kept and
             // the last two tiles stay 0, but unlike the short uncompressed case the mismatch must
             // also be logged.
             EXPECT_EQ(gidsOf(m), (std::vector<uint32_t>{1, 2, 3, 4, 0, 0}));
         }},
        {"zlib stream inflating long",
         wrapMap(layer("width=\"1\" height=\"2\"", b64Data(base64(zlib), "zlib"))), true,
         "KZEngine/Tiled/TiledXMLParser function:endBase64Data line:",
         [](const TiledMapInfo* m) {
             // Here 8 bytes are needed and 16 are available, so the stream runs past the layer's
             // size; the first two GIDs are kept and the mismatch is logged.
             EXPECT_EQ(gidsOf(m), (std::vector<uint32_t>{1, 2}));
         }},
        {"small stream that inflates to 1 GB",
         wrapMap(layer("width=\"4\" height=\"4\"",
                       b64Data(base64(tmxtest::zeroBomb(std::size_t(1) << 30)), "zlib"))),
         true, "KZEngine/Tiled/TiledXMLParser function:endBase64Data line:",
         [](const TiledMapInfo* m) { EXPECT_EQ(gidsOf(m), std::vector<uint32_t>(16, 0)); }},
        {"width 0", wrapMap(layer("width=\"0\" height=\"5\"", "<data><tile gid=\"1\"/></data>")), true,
         nullptr, [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"height 0 with Base64", wrapMap(layer("width=\"5\" height=\"0\"", b64Data(base64(zlib), "zlib"))),
         true, nullptr, [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"negative height", wrapMap(layer("width=\"5\" height=\"-3\"", "<data/>")), true,
         "TMX: layer 'l' of 5 x -3 tiles refused",
         [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"width times height overflowing",
         wrapMap(layer("width=\"4294967297\" height=\"4294967297\"", b64Data(base64(zlib), "zlib"))), true,
         "TMX: layer 'l' of 4294967297 x 4294967297 tiles refused",
         [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"layer beyond 16 million tiles", wrapMap(layer("width=\"5000\" height=\"5000\"", "<data/>")), true,
         "TMX: layer 'l' of 5000 x 5000 tiles refused",
         [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"many large layers share one budget",
         wrapMap(layer("width=\"4000\" height=\"4000\"", "") +
                 layer("width=\"4000\" height=\"4000\"", "<data/>")),
         true, "TMX: layer 'l' of 4000 x 4000 tiles refused",
         [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[1]->tileGIDs, nullptr); }},
        {"unknown compression", wrapMap(layer("width=\"1\" height=\"1\"", b64Data(base64(zlib), "bzip2"))),
         true, "Assert failed: TMX: unsupported compression method", nullptr},
        {"CSV data is not read",
         wrapMap(layer("width=\"2\" height=\"1\"", "<data encoding=\"csv\">1,2</data>")), true, nullptr,
         [](const TiledMapInfo* m) { EXPECT_EQ(m->layerInfos[0]->tileGIDs, nullptr); }},
        {"entity expansion", "<?xml version=\"1.0\"?><!DOCTYPE map [<!ENTITY a \"aaaa\">]><map>&a;</map>",
         false, nullptr, nullptr},
    };
}

TEST(TiledBadMapTest, NeverCrashesLeaksOrOverreads) {
    for (const auto& bad : badMaps()) {
        SCOPED_TRACE(bad.name);
        // Counted anew for each case, so a leak is reported under the name of the map that caused
        // it.
        long before = engine::Ref::liveCount();
        {
            // A capture per case, so a line logged by an earlier map cannot satisfy this one's
            // check.
            engine::LogCapture log;
            TiledMapInfo* info = TiledMapInfo::createWithXML(bad.tmx, "");
            EXPECT_EQ(info != nullptr, bad.parses);
            if (bad.logLine) {
                EXPECT_TRUE(log.contains(bad.logLine)) << testing::PrintToString(log.lines());
            }
            // Also tests info, because the expectation above does not stop the test when a map
            // unexpectedly fails to parse.
            if (info && bad.check) bad.check(info);
        }
        // Destroys the autoreleased description. It has to come after the last use of info and
        // before the count is compared.
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(engine::Ref::liveCount(), before);
    }
}

// Guards the 1 GB case in the table: if the fixture inflated to less than it claims, that case
// would pass without proving anything. 64 MB is enough to show it and can still be held in memory.
TEST(TiledBadMapTest, BombFixtureReallyInflatesToItsSize) {
    std::string bomb = tmxtest::zeroBomb(std::size_t(64) << 20);
    EXPECT_LT(bomb.size(), 200u * 1024);
    // The limit of 65 MB lies one above the real size, so the whole stream fits and exceededLimit
    // must stay false.
    engine::InflateResult all = engine::inflateData(reinterpret_cast<const unsigned char*>(bomb.data()),
                                                    bomb.size(), std::size_t(65) << 20);
    EXPECT_TRUE(all.ok);
    EXPECT_FALSE(all.exceededLimit);
    EXPECT_EQ(all.data.size(), std::size_t(64) << 20);
}

// Covers a tileset naming itself, two tilesets naming each other, and a map naming itself as a
// tileset. None of these ends by itself, so only a depth limit in the reader stops them.
TEST(TiledBadMapTest, SelfReferringTilesetsStopAtASmallDepth) {
    tmxtest::ScratchDir dir("tiled_recursion");
    dir.write("self.tsx", R"(<tileset firstgid="1" source="self.tsx"/>)");
    dir.write("a.tsx", R"(<tileset name="a"><tileset firstgid="1" source="b.tsx"/></tileset>)");
    // Names a.tsx twice, so the work doubles with every round through the pair: 2, 4, 8 and so on.
    // The limit therefore has to be small as well as present.
    dir.write(
        "b.tsx",
        R"(<tileset name="b"><tileset firstgid="1" source="a.tsx"/><tileset firstgid="1" source="a.tsx"/></tileset>)");
    // The map itself named as a tileset: every level would read the map again.
    std::string loop =
        dir.write("loop.tmx", wrapMap(std::string(8, ' ') + R"(<tileset firstgid="1" source="loop.tmx"/>
        <tileset firstgid="1" source="loop.tmx"/><tileset firstgid="1" source="loop.tmx"/>)"));
    for (const char* tileset : {"self.tsx", "a.tsx"}) {
        SCOPED_TRACE(tileset);
        long before = engine::Ref::liveCount();
        {
            engine::LogCapture log;
            std::string map = dir.write(
                "m.tmx", wrapMap(std::string("<tileset firstgid=\"1\" source=\"") + tileset + "\"/>"));
            TiledMapInfo* info = TiledMapInfo::create(map);
            ASSERT_NE(info, nullptr);
            EXPECT_TRUE(log.contains("not read: nested too deeply"));
            // Bounds the branching too: a generous depth limit would still end the recursion, but
            // only after far more tilesets than this.
            EXPECT_LT(info->tilesetInfos.size(), 100u);
        }
        engine::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(engine::Ref::liveCount(), before);
    }
    engine::LogCapture log;
    TiledMapInfo* info = TiledMapInfo::create(loop);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(log.contains("not read: nested too deeply"));
    // Releases the map's description here, so that it does not linger in the pool and upset the
    // counts of a later test.
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(TiledBadMapTest, MissingOrBrokenExternalTilesetLeavesTheMapReadable) {
    tmxtest::ScratchDir dir("tiled_missing_tileset");
    // The element is never closed, so this file exists but cannot be parsed, unlike nowhere.tsx,
    // which cannot be opened.
    dir.write("broken.tsx", "<tileset name=\"x\"");
    std::string map = dir.write("m.tmx", wrapMap(R"(<tileset firstgid="1" source="nowhere.tsx"/>
        <tileset firstgid="3" source="broken.tsx"/><tileset firstgid="9" name="own"/>
        <layer width="1" height="1"><data><tile gid="9"/></data></layer>)"));
    engine::LogCapture log;
    TiledMapInfo* info = TiledMapInfo::create(map);
    ASSERT_NE(info, nullptr);
    // Does not fix the number of tilesets: whether a failed one leaves an entry is left open, and
    // only the map's own, the last, is checked.
    ASSERT_FALSE(info->tilesetInfos.empty());
    EXPECT_EQ(info->tilesetInfos.back()->tilesetName, "own");
    EXPECT_EQ(info->tilesetInfos.back()->firstGID, 9u);
    // The layer after the failed tilesets must still be read, with its GID unchanged.
    EXPECT_EQ(info->layerInfos[0]->tileGIDs[0], 9u);
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
