// mapcheck: the physics it climbs with, and the faults it must catch in a map.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/tiled/TmxTestUtil.h"
#include "tools/mapcheck/MapCheck.h"

namespace {

// A 20-row chunk with one rock per entry: {row, x}.
std::string chunkWith(const std::vector<std::pair<int, int>>& rocks, const std::string& extra = "") {
    std::string objects;
    for (auto [row, x] : rocks)
        objects += "<object name=\"rock\" x=\"" + std::to_string(x) + "\" y=\"" +
                   std::to_string(800 - row * 40 - 48) +
                   "\" width=\"256\" height=\"48\"><properties><property name=\"special\" "
                   "value=\"1\"/></properties></object>";
    std::string tiles = "<data>" + std::string();
    for (int i = 0; i < 16 * 20; ++i) tiles += "<tile/>";
    tiles += "</data>";
    return tmxtest::wrapMap(
        "<tileset firstgid=\"1\" name=\"r\" tilewidth=\"40\" tileheight=\"40\"><image "
        "source=\"r.png\"/></tileset>"
        "<layer name=\"s\" width=\"16\" height=\"20\">" +
            tiles +
            "</layer>"
            "<objectgroup name=\"platforms\">" +
            objects + extra + "</objectgroup>",
        R"(version="1.0" orientation="orthogonal" width="16" height="20" tilewidth="40" tileheight="40")");
}

class MapCheckTest : public ::testing::Test {
protected:
    mapcheck::Chunk load(const std::string& tmx) {
        std::string path = dir.write("c.tmx", tmx);
        engine::LogCapture quiet;
        mapcheck::Chunk c = mapcheck::loadChunk(path);
        engine::AutoreleasePool::getInstance()->clear();
        return c;
    }
    tmxtest::ScratchDir dir{"mapcheck"};
    mapcheck::Physics physics;
};

TEST_F(MapCheckTest, BounceReachesAbout260PxAtSixtyFrames) {
    EXPECT_GT(mapcheck::landingTime(physics, 240.f), 0.f);
    EXPECT_LT(mapcheck::landingTime(physics, 250.f), 0.f);  // 267 in theory, less per frame and landing depth
    // Landing on the launch height again takes the whole bounce, about 4/3 s.
    EXPECT_NEAR(mapcheck::landingTime(physics, -13.f), 4.f / 3.f, 0.05f);
}

TEST_F(MapCheckTest, FindsAGapTooHighForOneBounce) {
    mapcheck::Chunk ok = load(chunkWith({{1, 0}, {7, 384}, {13, 128}, {16, 0}}));
    ASSERT_TRUE(ok.errors.empty()) << testing::PrintToString(ok.errors);
    EXPECT_TRUE(mapcheck::checkSeam(physics, ok, ok, {}).empty());
    EXPECT_FLOAT_EQ(mapcheck::hardestClimb(physics, ok), 240.f);

    mapcheck::Chunk high = load(chunkWith({{1, 0}, {8, 384}, {14, 128}, {17, 0}}));
    auto unreached = mapcheck::checkSeam(physics, ok, high, {});
    ASSERT_EQ(unreached.size(), 3u);  // the rock at row 8 and everything above it
    EXPECT_EQ(high.platforms[unreached[0]].label, "rock at row 8, x 384");
}

TEST_F(MapCheckTest, FindsASeamTooHighBetweenMaps) {
    mapcheck::Chunk lowTop =
        load(chunkWith({{1, 0}, {6, 384}, {11, 0}, {14, 256}}));  // top 6 rows below the edge
    mapcheck::Chunk highBottom = load(chunkWith({{1, 0}, {6, 384}, {11, 0}, {16, 256}}));
    ASSERT_TRUE(lowTop.errors.empty());
    EXPECT_TRUE(mapcheck::checkSeam(physics, highBottom, lowTop, {}).empty());
    EXPECT_FALSE(mapcheck::checkSeam(physics, lowTop, lowTop, {}).empty());  // 6 + 1 rows across the seam
}

TEST_F(MapCheckTest, FirstChunkDropsLowObjectsAndStartsFromTheFloor) {
    mapcheck::Chunk c = load(chunkWith({{1, 0}, {7, 384}, {12, 0}, {17, 128}}));
    EXPECT_TRUE(mapcheck::checkSeam(physics, c, c, {}).empty());
    auto problems = mapcheck::checkFirstChunk(physics, c, {});
    ASSERT_EQ(problems.size(), 3u) << testing::PrintToString(
        problems);  // row 1 is dropped: row 7 is too high
}

TEST_F(MapCheckTest, BrittleRockCannotWaitForAMovingOne) {
    // A mover three rows above: from a still rock one waits for it; from a brittle rock only if every
    // position it takes is in reach, which the far end of a 640-px path is not at the edge of the rise.
    std::string mover =
        "<object name=\"slider\" x=\"0\" y=\"" + std::to_string(800 - 6 * 40 - 48) +
        "\" width=\"640\" height=\"48\"><properties><property name=\"special\" value=\"1\"/>"
        "<property name=\"rectType\" value=\"1\"/><property name=\"rectWidth\" value=\"6.4\"/>"
        "<property name=\"rectHeight\" value=\"1.2\"/></properties></object>";
    mapcheck::Chunk c = load(chunkWith({{1, 0}}, mover));
    ASSERT_EQ(c.platforms.size(), 2u);
    ASSERT_TRUE(c.platforms[1].moving);
    mapcheck::Physics slow = physics;
    slow.sideSpeed = 150.f;
    EXPECT_TRUE(mapcheck::canReach(slow, c.platforms[0], c.platforms[1], 1e9f));
    mapcheck::Platform brittle = c.platforms[0];
    brittle.brittle = true;
    EXPECT_FALSE(mapcheck::canReach(slow, brittle, c.platforms[1], 1e9f));
}

TEST_F(MapCheckTest, FindsObjectsTheGameCannotUse) {
    struct Case {
        const char* name;
        std::string object;
        const char* error;
    } cases[] = {
        {"no special", R"(<object x="0" y="100" width="256" height="48"/>)", "\"special\" must be 0 to 3"},
        {"off the canvas",
         R"(<object x="400" y="100" width="256" height="48"><properties><property name="special" value="1"/></properties></object>)",
         "is not inside the map"},
        {"not a slot",
         R"(<object x="0" y="100" width="200" height="48"><properties><property name="special" value="1"/></properties></object>)",
         "fills a 256-px slot"},
        {"bad prob",
         R"(<object x="0" y="100" width="256" height="48"><properties><property name="special" value="1"/><property name="prob" value="yes"/></properties></object>)",
         "\"prob\" must be 0 or 1"},
        {"mover without size",
         R"(<object x="0" y="100" width="640" height="48"><properties><property name="special" value="1"/><property name="rectType" value="2"/></properties></object>)",
         "rectWidth/rectHeight"},
        {"coins on a rock",
         R"(<object x="20" y="650" width="120" height="120"><properties><property name="special" value="3"/></properties></object>)",
         "coin grid overlaps a platform"},
        {"useless object",
         R"(<object x="20" y="300" width="50" height="50"><properties><property name="special" value="0"/></properties></object>)",
         "places nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mapcheck::Chunk chunk = load(chunkWith({{1, 0}}, c.object));
        ASSERT_FALSE(chunk.errors.empty());
        EXPECT_NE(chunk.errors[0].find(c.error), std::string::npos) << chunk.errors[0];
    }
}

}  // namespace
