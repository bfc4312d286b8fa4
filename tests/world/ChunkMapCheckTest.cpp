// The load-time check of chunk maps: the shipped maps pass, and each bound holds at its edge.
#include <gtest/gtest.h>

#include <string>

#include "KZEngine/Tiled/TiledManager.h"
#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Ref.h"
#include "game/ChunkMapCheck.h"
#include "tests/support/Harness.h"

namespace {

// A map with the given map attributes and objects (TMX object elements).
std::string problemOf(const std::string& mapAttributes, const std::string& objects = "") {
    // Wraps the pieces in a map with a single object group, so a case spells out just the
    // attributes and objects it is about.
    const std::string xml = "<map version=\"1.0\" orientation=\"orthogonal\" " + mapAttributes +
                            "><objectgroup name=\"g\">" + objects + "</objectgroup></map>";
    TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "");
    // A text that does not match any expected problem, so a map that fails to parse cannot pass
    // for one without problems.
    if (!map) return "<no map>";
    // The result is held in a string of its own before the pool is cleared; the map must not be
    // used after that.
    std::string problem = chunkMapProblem(*map);
    engine::AutoreleasePool::getInstance()->clear();
    return problem;
}

std::string sized(const std::string& width, const std::string& height, const std::string& tileWidth = "40",
                  const std::string& tileHeight = "40") {
    // Width and height are in tiles, tile sizes in pixels. They are taken as text so that a case
    // can pass values such as "40.5" or "0" unchanged.
    return "width=\"" + width + "\" height=\"" + height + "\" tilewidth=\"" + tileWidth + "\" tileheight=\"" +
           tileHeight + "\"";
}

// Repeats one object count times. The default, 256 x 48 at the TMX origin, lies within the bounds,
// so a case about the number of objects meets no other problem.
std::string objects(int count, const std::string& attributes = "x=\"0\" y=\"0\" width=\"256\" height=\"48\"",
                    const std::string& properties = "") {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += "<object " + attributes + "><properties>" + properties + "</properties></object>";
    return out;
}

// The name and value go in unescaped, so they must not contain quotes or other XML markup
// characters.
std::string property(const std::string& name, const std::string& value) {
    return "<property name=\"" + name + "\" value=\"" + value + "\"/>";
}

TEST(ChunkMapCheck, TheShippedMapsPass) {
    // Has to stay alive for the whole loop, since the maps are read through the asset paths it
    // sets up.
    harness::Harness h;  // the asset tree as the game finds it
    for (int n = 1; n <= 30; ++n) {
        const std::string file = "tiled/ih" + std::to_string(n) + ".tmx";
        TiledManager::getInstance()->readTMX(file);
        const TiledMapInfo* map = TiledManager::getInstance()->getMapInfo(file);
        // Fatal, because the next line dereferences the map.
        ASSERT_NE(map, nullptr) << file;
        EXPECT_EQ(chunkMapProblem(*map), "") << file;
    }
}

TEST(ChunkMapCheck, EachBoundHoldsAtItsEdge) {
    // Marks an object as a moving platform, whose size comes from rectWidth and rectHeight in
    // tiles: a rectHeight of -1 with 40 px tiles is reported as -40.
    const std::string rect = property("rectType", "1");
    // The expected problem is the complete message, and an empty one means that the map passes.
    // Most limits appear as a pair, the last accepted value and one just beyond it.
    struct Case {
        const char* name;
        std::string map;
        std::string objects;
        std::string problem;
    };
    // Object heights are checked with y pointing up: 20 rows of 40 px make 800, so a flat object
    // at TMX y = 1 lies at 799 and passes, while y = 0 gives 800 and is refused. In single
    // precision the next number after 16777216 is 16777218, which is why the far case uses it.
    const Case cases[] = {
        {"largest map", sized("10000", "10000"), "", ""},
        {"one row", sized("16", "1"), "", ""},
        {"no rows", sized("16", "0"), "", "height 0 is not a whole number of tiles from 1 to 10000"},
        {"too tall", sized("16", "10001"), "", "height 10001 is not a whole number of tiles from 1 to 10000"},
        {"no width", sized("0", "20"), "", "width 0 is not a whole number of tiles from 1 to 10000"},
        {"largest tiles", sized("16", "20", "1024", "1024"), "", ""},
        {"fractional tiles", sized("16", "20", "40.5", "40.5"), "", ""},
        {"tiles too wide", sized("16", "20", "1025"), "",
         "tile width 1025 px is not a tile size above 0 and at most 1024"},
        {"flat tiles", sized("16", "20", "40", "0"), "",
         "tile height 0 px is not a tile size above 0 and at most 1024"},
        {"most objects", sized("16", "20"), objects(1000), ""},
        {"one object too many", sized("16", "20"), objects(1001), "more than 1000 objects"},
        {"negative width", sized("16", "20"), objects(1, "x=\"0\" y=\"0\" width=\"-1\" height=\"48\""),
         "object 1: width -1 is negative"},
        {"a point object", sized("16", "20"), objects(1, "x=\"5\" y=\"5\""), ""},
        {"just below the top", sized("16", "20"), objects(1, "x=\"0\" y=\"1\" width=\"0\" height=\"0\""), ""},
        {"at the top", sized("16", "20"), objects(1, "x=\"0\" y=\"0\" width=\"0\" height=\"0\""),
         "object 1: y 800 is not below the map's top at 800"},
        {"x from a property", sized("16", "20"), objects(1, "y=\"0\"", property("x", "inf")),
         "object 1: x inf is not a distance of at most 16777216 px"},
        {"far to the side", sized("16", "20"), objects(1, "x=\"16777218\" y=\"0\""),
         "object 1: x 16777218 is not a distance of at most 16777216 px"},
        {"moving platform", sized("16", "20"),
         objects(1, "x=\"0\" y=\"0\" width=\"640\" height=\"200\"",
                 rect + property("rectWidth", "6.4") + property("rectHeight", "1.2")),
         ""},
        {"moving platform of no width", sized("16", "20"),
         objects(1, "x=\"0\" y=\"0\" width=\"640\" height=\"200\"",
                 rect + property("rectWidth", "nan") + property("rectHeight", "1")),
         "object 1: width nan is not a distance of at most 16777216 px"},
        {"moving platform turned over", sized("16", "20"),
         objects(1, "x=\"0\" y=\"0\" width=\"640\" height=\"200\"",
                 rect + property("rectWidth", "1") + property("rectHeight", "-1")),
         "object 1: height -40 is negative"},
    };
    // A failed row does not stop the loop, and the name tells which row it was.
    for (const Case& c : cases) EXPECT_EQ(problemOf(c.map, c.objects), c.problem) << c.name;
}

TEST(ChunkMapCheck, AnObjectLeftOutKeepsItsPropertiesToItself) {
    // A thousand plain objects fill the limit, and two more carrying a property follow them. A
    // parser that still applied properties while skipping objects would write them onto the last
    // one kept.
    const std::string xml = "<map version=\"1.0\" orientation=\"orthogonal\" " + sized("16", "20") +
                            "><objectgroup name=\"g\">" + objects(1000) +
                            objects(2, "x=\"1\" y=\"2\"", property("special", "3")) + "</objectgroup></map>";
    TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->objectsLeftOut, 2u);
    const engine::ValueVector& kept = map->objectGroupList[0]->objects;
    // Fatal, so that back() below is not called on an empty list.
    ASSERT_EQ(kept.size(), 1000u);
    // A value of "3" here would mean that a property of a skipped object had landed on the
    // thousandth.
    EXPECT_EQ(kept.back().asValueMap().at("special").asString(), "");
    // Cleared last, because kept refers into the map.
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
