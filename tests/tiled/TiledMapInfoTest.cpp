// TMX reader: what a well-formed map turns into, element by element, and the log lines it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/tiled/TmxTestUtil.h"

using engine::LogCapture;
using tmxtest::wrapMap;

namespace {

// Feeds small TMX maps, written as text, to the reader and checks the TiledMapInfo that comes
// back, along with the lines logged on the way. A test writes its XML whole or lets wrapMap put a
// map element around a body, then parses it with parse(), or with TiledMapInfo::create when files
// on disk matter. A LogCapture has to be created before the parse to catch its lines. The info is
// asserted non-null before its lists are read, because a failed parse would otherwise crash the
// run instead of failing one test.
class TiledMapInfoTest : public ::testing::Test {
protected:
    // The test bodies release nothing themselves. The pool is cleared after the body has ended, so
    // pointers and references taken from an info can be used up to the last line of a test.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }

    // resources is the folder put in front of image paths when the map has no folder of its own,
    // as is the case for XML passed as text.
    static TiledMapInfo* parse(const std::string& tmx, const std::string& resources = "") {
        return TiledMapInfo::createWithXML(tmx, resources);
    }
    // Returns a reference into the info, not a copy, so it is usable as long as the info lives.
    // Both indexes count from 0 in document order.
    static const engine::ValueMap& object(const TiledMapInfo* info, std::size_t group, std::size_t index) {
        return info->objectGroupList.at(group)->objects.at(index).asValueMap();
    }
};

// Width and height differ, in tiles (4 by 3) and in tile size (32 by 16), so a swap of the two
// shows up. The map is 3 * 16 = 48 pixels high, the number the object positions are flipped
// against. The fourth gid, 2147483652, is 0x80000004: tile 4 with the top bit set, too large for a
// signed 32-bit integer. The third tile has no gid but still has to take up a cell.
const char* kFullMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="4" height="3" tilewidth="32" tileheight="16">
 <properties><property name="title" value="Demo"/></properties>
 <tileset firstgid="1" name="rocks" tilewidth="32" tileheight="16" spacing="2" margin="1">
  <image source="img/rocks.png" width="64" height="32"/>
  <tile id="3"><properties><property name="solid" value="yes"/></properties></tile>
 </tileset>
 <layer name="ground" width="4" height="3" opacity="0.5" visible="0" x="2" y="3">
  <properties><property name="depth" value="7"/></properties>
  <data>
   <tile gid="1"/><tile gid="2"/><tile/><tile gid="2147483652"/>
   <tile gid="5"/><tile gid="6"/><tile gid="7"/><tile gid="8"/>
   <tile gid="9"/><tile gid="10"/><tile gid="11"/><tile gid="12"/>
  </data>
 </layer>
 <objectgroup name="things" x="1" y="2">
  <properties><property name="kind" value="loot"/></properties>
  <object name="rock" type="platform" x="10" y="20" width="30" height="6">
   <properties><property name="special" value="1"/></properties>
  </object>
  <object name="path" x="0" y="0"><polygon points="0,0 10,5 -3,8"/></object>
  <object name="rail" x="0" y="0"><polyline points="1,2  3,4"/></object>
 </objectgroup>
</map>
)";

TEST_F(TiledMapInfoTest, ReadsEveryPartOfAMap) {
    LogCapture log;
    TiledMapInfo* info = parse(kFullMap, "maps");
    ASSERT_NE(info, nullptr);
    // A well-formed map must be read in silence, so a new log line in the reader fails here even
    // if the values stay right.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(info->mapOrientation, TMX_ORIENTATION_ORTHO);
    EXPECT_EQ(info->mapSizeInTiles, engine::Size(4, 3));
    EXPECT_EQ(info->mapTileSize, engine::Size(32, 16));
    EXPECT_EQ(info->mapProperties.at("title").asString(), "Demo");

    ASSERT_EQ(info->tilesetInfos.size(), 1u);
    const TiledSetInfo* set = info->tilesetInfos[0];
    EXPECT_EQ(set->tilesetName, "rocks");
    EXPECT_EQ(set->firstGID, 1u);
    EXPECT_EQ(set->tileSpacing, 2);
    EXPECT_EQ(set->tileMargin, 1);
    EXPECT_EQ(set->imagePath, "maps/img/rocks.png");  // no folder in the map path: the resource folder
    // Tile properties are keyed by GID, not by the id inside the tileset: firstgid 1 + id 3 = 4.
    EXPECT_EQ(info->tileProperties.at(4).asValueMap().at("solid").asString(), "yes");

    ASSERT_EQ(info->layerInfos.size(), 1u);
    const TiledLayerInfo* layer = info->layerInfos[0];
    EXPECT_EQ(layer->layerName, "ground");
    EXPECT_FALSE(layer->isVisible);
    // 0.5 * 255 is 127.5, and the fraction is dropped rather than rounded up to 128.
    EXPECT_EQ(layer->layerOpacity, 127);
    // A layer's x and y are kept as written, in tiles, unlike a group's offset, which is turned
    // into pixels.
    EXPECT_EQ(layer->layerOffset, engine::Point(2, 3));
    EXPECT_EQ(layer->layerProperties.at("depth").asString(), "7");
    ASSERT_NE(layer->tileGIDs, nullptr);
    EXPECT_EQ(layer->tileAt(0, 0), 1u);
    // The tile element without a gid gives 0, the empty cell, and the tiles after it keep their
    // columns.
    EXPECT_EQ(layer->tileAt(2, 0), 0u);
    EXPECT_EQ(layer->tileAt(3, 0), TMX_TILE_HORIZONTAL_FLAG | 4u);  // flip flag kept in the GID
    EXPECT_EQ(layer->tileAt(3, 2), 12u);

    ASSERT_EQ(info->objectGroupList.size(), 1u);
    const TiledObjectGroup* group = info->objectGroupList[0];
    EXPECT_EQ(group->groupName, "things");
    EXPECT_EQ(group->groupOffset, engine::Point(32, 32));  // x, y in tiles times the tile size
    EXPECT_EQ(group->groupProperties.at("kind").asString(), "loot");
    const engine::ValueMap& rock = object(info, 0, 0);
    EXPECT_EQ(rock.at("name").asString(), "rock");
    EXPECT_EQ(rock.at("type").asString(), "platform");
    EXPECT_FLOAT_EQ(rock.at("x").asFloat(), 42.f);                // 10 + offset 32
    EXPECT_FLOAT_EQ(rock.at("y").asFloat(), 48.f - 20 - 32 - 6);  // y up from the map's bottom
    // The type is checked as well as the number: width is stored as a float, not as the
    // attribute's text.
    EXPECT_EQ(rock.at("width").getType(), engine::Value::Type::FLOAT);
    // A custom property of an object lands in the same map as its attributes, under its own name.
    EXPECT_EQ(rock.at("special").asInt(), 1);
    EXPECT_EQ(rock.size(), 23u);  // 21 copied attributes, x and y

    const engine::ValueVector& polygon = object(info, 0, 1).at("points").asValueVector();
    ASSERT_EQ(polygon.size(), 3u);
    EXPECT_EQ(polygon[1].asValueMap().at("x").asInt(), 10 + 32);  // offset added, not flipped
    EXPECT_EQ(polygon[2].asValueMap().at("y").asInt(), 8 + 32);
    // A minus sign inside a points list has to survive: -3 + 32 = 29.
    EXPECT_EQ(polygon[2].asValueMap().at("x").asInt(), -3 + 32);
    // The text has two spaces between the pairs, and this must not produce an extra, empty point.
    // A polyline is stored under its own key, so it can be told from a closed polygon.
    EXPECT_EQ(object(info, 0, 2).at("polylinePoints").asValueVector().size(), 2u);
}

// Numbers in attributes by strtol rules (object coordinates) and strtof rules (a layer's offset),
// whatever the text looks like.
TEST_F(TiledMapInfoTest, NumbersReadByStrtolAndStrtofRules) {
    // whole is what an integer read gives and decimal what a float read gives for the same text.
    // They part ways at "1e2", where strtol stops at the e and yields 1 while strtof yields 100,
    // and at "12.9", which is cut to 12. Text with no leading number reads as 0 in both, and
    // trailing text such as "px" is ignored.
    const struct {
        const char* text;
        long whole;
        float decimal;
    } cases[] = {{"12", 12, 12.f},
                 {"-7", -7, -7.f},
                 {"0", 0, 0.f},
                 {"-0", 0, -0.f},
                 {"007", 7, 7.f},
                 {"12.9", 12, 12.9f},
                 {"+3", 3, 3.f},
                 {" 4", 4, 4.f},
                 {"5px", 5, 5.f},
                 {"1e2", 1, 100.f},
                 {"-", 0, 0.f},
                 {"", 0, 0.f},
                 {"x", 0, 0.f},
                 {"123456789", 123456789, 123456789.f},
                 {"1234567890", 1234567890, 1234567890.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The same text goes into a layer's x, read as a float, and an object's x, read as an
        // integer. The group has no x or y, so its offset adds 0 and the object's x comes back
        // unchanged.
        TiledMapInfo* info =
            parse(wrapMap(std::string(R"(<layer name="l" width="1" height="1" x=")") + c.text +
                          R"("/><objectgroup><object y="0" x=")" + c.text + R"("/></objectgroup>)"));
        ASSERT_NE(info, nullptr);
        EXPECT_FLOAT_EQ(object(info, 0, 0).at("x").asFloat(), static_cast<float>(c.whole));
        const float offset = info->layerInfos.at(0)->layerOffset.x;
        EXPECT_FLOAT_EQ(offset, c.decimal);
        // -0 and 0 compare equal as floats, so the sign bit is checked separately; without this
        // the "-0" case would prove nothing.
        EXPECT_EQ(std::signbit(offset), std::signbit(c.decimal));
    }
}

TEST_F(TiledMapInfoTest, ObjectPositionBecomesLowerLeftCornerWithYUp) {
    TiledMapInfo* info = parse(wrapMap(
        R"(<objectgroup name="g"><object x="10" y="20" width="5" height="30"/></objectgroup>)",
        R"(version="1.0" orientation="orthogonal" width="10" height="15" tilewidth="32" tileheight="32")"));
    ASSERT_NE(info, nullptr);
    const engine::ValueMap& o = object(info, 0, 0);
    EXPECT_FLOAT_EQ(o.at("x").asFloat(), 10.f);
    // The map is 15 * 32 = 480 pixels high. The file gives the top edge, 20 down from the top, and
    // the object is 30 high, so its lower edge is at 480 - 20 - 30 = 430 from the bottom.
    EXPECT_FLOAT_EQ(o.at("y").asFloat(), 430.f);
    EXPECT_FLOAT_EQ(o.at("height").asFloat(), 30.f);
    // An absent attribute is still an entry: an empty value that reads as 0.
    ASSERT_TRUE(o.count("prob"));
    // Code reading an object can look up such a key with at() and needs no check for its presence
    // first.
    EXPECT_EQ(o.at("prob").asInt(), 0);
    EXPECT_EQ(o.at("rectType").asString(), "");
}

// A missing or unknown version, or an unknown orientation, costs one log line and nothing else:
// the size after it is still read. The log texts are compared letter by letter, so changing their
// spelling in the reader fails this test. With no version attribute the line ends right after the
// colon and space.
TEST_F(TiledMapInfoTest, MapHeaderProblemsAreLoggedAndReadingGoesOn) {
    struct Case {
        const char* attributes;
        const char* logLine;
        int orientation;
    } cases[] = {
        {R"(orientation="orthogonal" width="2" height="2")",
         "vandor: TMXFormat: Unsupported TMX version: ", 0},
        {R"(version="1.10" orientation="isometric" width="2" height="2")",
         "vandor: TMXFormat: Unsupported TMX version: 1.10", 2},
        {R"(version="1.0" orientation="staggered" width="2" height="2")",
         "vandor: TMXFomat: Unsupported orientation: 0", 0},
        {R"(version="1.0" orientation="hexagonal" width="2" height="2")", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        LogCapture log;
        // These attributes replace wrapMap's defaults as a whole, which is how the first case gets
        // a map without a version.
        TiledMapInfo* info = parse(wrapMap("", c.attributes));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->mapOrientation, c.orientation);
        EXPECT_EQ(info->mapSizeInTiles, engine::Size(2, 2));
        // Comparing with a list of one also proves that nothing further was logged. A null logLine
        // stands for no log output, as for hexagonal, which is a known orientation.
        if (c.logLine)
            EXPECT_EQ(log.lines(), std::vector<std::string>{c.logLine});
        else
            EXPECT_TRUE(log.lines().empty());
    }
}

// Layer a leaves both attributes out and gets visible and full opacity. visible accepts words as
// well as digits: "false" hides a layer just as "0" does in the full map.
TEST_F(TiledMapInfoTest, LayerVisibilityAndOpacityDefaults) {
    TiledMapInfo* info = parse(wrapMap(R"(<layer name="a" width="1" height="1"/>
        <layer name="b" width="1" height="1" visible="false" opacity="1"/>
        <layer name="c" width="1" height="1" visible="1" opacity="7"/>)"));
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->layerInfos.size(), 3u);
    EXPECT_TRUE(info->layerInfos[0]->isVisible);
    EXPECT_EQ(info->layerInfos[0]->layerOpacity, 255);
    EXPECT_EQ(info->layerInfos[0]->tileGIDs, nullptr);  // no data yet
    EXPECT_FALSE(info->layerInfos[1]->isVisible);
    EXPECT_EQ(info->layerInfos[1]->layerOpacity, 255);
    EXPECT_TRUE(info->layerInfos[2]->isVisible);
    // 7 * 255 is 1785, which does not fit in a byte and would wrap to 249 if it were merely cut
    // down to one.
    EXPECT_EQ(info->layerInfos[2]->layerOpacity, 255);  // out-of-range opacity is held at full
}

// The first layer has 2 * 1 = 2 cells but four tiles, so gids 5 and 6 must be dropped instead of
// being written past the end of the array.
TEST_F(TiledMapInfoTest, XmlTileDataKeepsOnlyTheFirstWidthTimesHeight) {
    TiledMapInfo* info = parse(wrapMap(R"(<layer width="2" height="1"><data>
        <tile gid="3"/><tile gid="4"/><tile gid="5"/><tile gid="6"/></data></layer>
        <layer width="2" height="1"><data><tile gid="7"/></data></layer>)"));
    ASSERT_NE(info, nullptr);
    const TiledLayerInfo* first = info->layerInfos[0];
    EXPECT_EQ(first->tileGIDs[0], 3u);
    EXPECT_EQ(first->tileGIDs[1], 4u);
    // The cursor starts again for the next layer.
    EXPECT_EQ(info->layerInfos[1]->tileGIDs[0], 7u);
    // A layer with too few tiles has its remaining cells at 0, so the array must be cleared when
    // it is allocated.
    EXPECT_EQ(info->layerInfos[1]->tileGIDs[1], 0u);
}

// The list is 4 * 2 = 8 GIDs and includes an empty cell and two values with high flag bits, so a
// decoder that loses bits or skips zeroes is caught. Two of the cases put line breaks and spaces
// around the Base64 text, which the reader has to ignore.
TEST_F(TiledMapInfoTest, EveryEncodingYieldsTheSameGids) {
    const std::vector<uint32_t> gids = {1, 2, 3, 0x80000004u, 5, 0, 7, 0x20000008u};
    std::string raw = tmxtest::gidBytes(gids);
    std::string xml;
    for (uint32_t g : gids) xml += "<tile gid=\"" + std::to_string(g) + "\"/>";
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"xml", "<data>" + xml + "</data>"},
        {"base64", "<data encoding=\"base64\">\n   " + tmxtest::base64(raw) + "\n  </data>"},
        {"zlib", "<data encoding=\"base64\" compression=\"zlib\">" +
                     tmxtest::base64(tmxtest::compress(raw, "zlib")) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">\n" +
                     tmxtest::base64(tmxtest::compress(raw, "gzip")) + "\n</data>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        TiledMapInfo* info = parse(wrapMap("<layer width=\"4\" height=\"2\">" + c.data + "</layer>"));
        ASSERT_NE(info, nullptr);
        ASSERT_NE(info->layerInfos[0]->tileGIDs, nullptr);
        // The pointer range reads exactly 8 values, which is what the layer's width and height
        // promise; change the GID list and the layer size together.
        EXPECT_EQ(std::vector<uint32_t>(info->layerInfos[0]->tileGIDs, info->layerInfos[0]->tileGIDs + 8),
                  gids);
        EXPECT_TRUE(log.lines().empty());
    }
}

// The object element is already closed when the property comes, and closing it does not make the
// group the parent again. The property is therefore attached to neither and is reported by name
// and value.
TEST_F(TiledMapInfoTest, PropertyOutsideAnyElementIsLogged) {
    LogCapture log;
    TiledMapInfo* info = parse(wrapMap(R"(<objectgroup name="g"><object x="1" y="1"/>
        <property name="lost" value="here"/></objectgroup>)"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(log.contains(
        "TMX tile map: Parent element is unsupported. Cannot add property named 'lost' with value 'here'"));
    EXPECT_FALSE(object(info, 0, 0).count("lost"));
}

// An external tileset carries a firstgid of its own, 99 here, but the map decides the numbering,
// so 5 wins. Tile id 2 then gets the key 5 + 2 = 7.
TEST_F(TiledMapInfoTest, ExternalTilesetTakesTheReferencesFirstGid) {
    tmxtest::ScratchDir dir("tiled_external");
    dir.write("ext.tsx",
              R"(<?xml version="1.0"?><tileset name="ext" tilewidth="8" tileheight="8" firstgid="99">
        <image source="ext.png"/><tile id="2"><properties><property name="p" value="v"/></properties></tile></tileset>)");
    std::string map = dir.write("m.tmx", wrapMap(R"(<tileset firstgid="5" source="ext.tsx"/>
        <tileset firstgid="40" name="inline" tilewidth="8" tileheight="8"/>)"));
    // create() takes a path, so the tileset reference can be resolved against the map's folder.
    // Both files have to be on disk before this call.
    TiledMapInfo* info = TiledMapInfo::create(map);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->tilesetInfos.size(), 2u);
    EXPECT_EQ(info->tilesetInfos[0]->tilesetName, "ext");
    EXPECT_EQ(info->tilesetInfos[0]->firstGID, 5u);
    EXPECT_EQ(info->tilesetInfos[0]->imagePath, dir.path() + "/ext.png");  // relative to the map's folder
    EXPECT_EQ(info->tileProperties.at(7).asValueMap().at("p").asString(), "v");
    // The first GID taken from the external reference must not carry over to the inline tileset
    // that follows.
    EXPECT_EQ(info->tilesetInfos[1]->firstGID, 40u);
}

TEST_F(TiledMapInfoTest, UnsupportedCompressionRaisesTheAssertion) {
    LogCapture log;
    std::string raw = tmxtest::gidBytes({9});
    TiledMapInfo* info =
        parse(wrapMap("<layer width=\"1\" height=\"1\"><data encoding=\"base64\" compression=\"lzma\">" +
                      tmxtest::base64(raw) + "</data></layer>"));
    ASSERT_NE(info, nullptr);
    auto lines = log.lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Assert failed: TMX: unsupported compression method");
    // rfind with position 0 is a starts-with check. The number after "line:" is left out, so
    // moving code inside the reader does not break the test.
    EXPECT_EQ(lines[1].rfind("KZEngine/Tiled/TiledXMLParser function:startData line:", 0), 0u) << lines[1];
    // The assertion does not stop reading: the bytes are taken as they are.
    EXPECT_EQ(info->layerInfos[0]->tileGIDs[0], 9u);
}

}  // namespace
