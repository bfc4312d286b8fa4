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
        mapcheck::Chunk c = mapcheck::loadChunk(path, physics);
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

TEST_F(MapCheckTest, SecondJumpCarriesAGapTooHighForOneBounceButNotTwice) {
    mapcheck::Limits bounceOnly;
    bounceOnly.secondJump = false;
    mapcheck::Chunk ok = load(chunkWith({{1, 0}, {7, 384}, {13, 128}, {16, 0}}));
    ASSERT_TRUE(ok.errors.empty()) << testing::PrintToString(ok.errors);
    mapcheck::Seam plain = mapcheck::checkSeam(physics, ok, ok, bounceOnly);
    EXPECT_TRUE(plain.unreached.empty());
    EXPECT_TRUE(plain.deadEnds.empty());
    EXPECT_FLOAT_EQ(mapcheck::hardestClimb(ok), 240.f);

    // 280 px from row 1 to row 8: one bounce falls short, a second jump makes it, and the climbs above
    // it are bounces again.
    mapcheck::Chunk high = load(chunkWith({{1, 0}, {8, 384}, {14, 128}, {17, 0}}));
    mapcheck::Seam without = mapcheck::checkSeam(physics, ok, high, bounceOnly);
    ASSERT_EQ(without.unreached.size(), 3u);  // the rock at row 8 and everything above it
    EXPECT_EQ(high.platforms[without.unreached[0]].label, "rock at row 8, x 384");
    // And a player on high's bottom rock is stuck there.
    EXPECT_EQ(mapcheck::checkSeam(physics, high, ok, bounceOnly).deadEnds, std::vector<std::size_t>{0});
    mapcheck::Seam with = mapcheck::checkSeam(physics, ok, high, {});
    EXPECT_TRUE(with.unreached.empty());
    EXPECT_TRUE(with.deadEnds.empty());
    EXPECT_EQ(with.secondJumps, 1);

    // Two bounces' worth (about 530 px) is the most a climb gains.
    mapcheck::Chunk beyond = load(chunkWith({{1, 0}, {15, 0}}));
    mapcheck::Seam far = mapcheck::checkSeam(physics, beyond, beyond, {});
    EXPECT_EQ(far.unreached.size(), 1u);  // row 1 of the next map, 640 px above row 15
    EXPECT_EQ(far.deadEnds.size(), 1u);
}

TEST_F(MapCheckTest, FirstChunkDropsLowObjectsAndStartsFromTheFloor) {
    mapcheck::Limits gentle;
    gentle.maxRise = 160.f;
    gentle.secondJump = false;
    mapcheck::Chunk c = load(chunkWith({{1, 0}, {4, 384}, {8, 0}, {12, 128}}));
    EXPECT_TRUE(mapcheck::checkFirstChunk(physics, c, gentle).empty());
    mapcheck::Chunk d = load(chunkWith({{1, 0}, {6, 384}, {10, 0}, {14, 128}}));
    auto problems = mapcheck::checkFirstChunk(physics, d, gentle);
    // Row 1 is dropped from a first chunk: row 6 is 240 px above the floor, too high for a gentle map.
    ASSERT_EQ(problems.size(), 3u) << testing::PrintToString(problems);
}

TEST_F(MapCheckTest, CountsRocksThatHangOverTheOneBelow) {
    struct Case {
        int x;
        int overhangs;
    } cases[] = {{0, 1}, {160, 1}, {192, 0}, {384, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // A rock 120 px over the one at row 1, c.x to its side; the one at row 12 is 320 px higher still.
        EXPECT_EQ(mapcheck::overhangs(load(chunkWith({{1, 0}, {4, c.x}, {12, 0}}))), c.overhangs);
    }
}

// A rock that slides 384 px along a row, three rows above a still rock.
std::string slider(int row) {
    return "<object name=\"slider\" x=\"0\" y=\"" + std::to_string(800 - row * 40 - 48) +
           "\" width=\"640\" height=\"48\"><properties><property name=\"special\" value=\"1\"/>"
           "<property name=\"rectType\" value=\"1\"/><property name=\"rectWidth\" value=\"6.4\"/>"
           "<property name=\"rectHeight\" value=\"1.2\"/></properties></object>";
}

TEST_F(MapCheckTest, ARockThatMayBreakGivesOneBounceWhereverAMoverIs) {
    mapcheck::Chunk c = load(chunkWith({{1, 0}}, slider(4)));
    ASSERT_EQ(c.platforms.size(), 2u);
    ASSERT_TRUE(c.platforms[1].moving());
    EXPECT_EQ(c.platforms[1].at(384.f).x, 384.f + 96.f);  // the far end, narrowest rock centred in its slot
    EXPECT_EQ(c.platforms[1].at(768.f).x, 96.f);          // and back
    mapcheck::Physics slow = physics;
    slow.sideSpeed = 150.f;
    mapcheck::Platform solid = c.platforms[0];
    solid.oneLanding = false;
    // From a solid rock one waits for the mover; from one that may break, one bounce must catch it
    // wherever it is, which at this tilt takes the second jump's extra time in the air.
    EXPECT_EQ(mapcheck::climb(slow, solid, c.platforms[1]), mapcheck::Climb::BOUNCE);
    EXPECT_EQ(mapcheck::climb(slow, c.platforms[0], c.platforms[1]), mapcheck::Climb::SECOND_JUMP);
    slow.sideSpeed = 20.f;
    EXPECT_EQ(mapcheck::climb(slow, c.platforms[0], c.platforms[1]), mapcheck::Climb::NONE);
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
