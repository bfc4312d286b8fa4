// The world's construction, the start of a run and the chunk generator: rows per layout, the
// first-chunk rule, map choice, chances, platform widths, monster placement and coin grids.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "KZEngine/Tiled/TiledManager.h"
#include "WorldFixture.h"
#include "engine/scene/Sprite.h"

namespace world {
namespace {

using ChunkTest = WorldTest;

// Checks the layer as the fixture hands it over, before any run: containers, backdrop, mask and
// maps are there, but no player and no tiles.
TEST_F(ChunkTest, InitBuildsTheContainersBackdropAndMask) {
    // The tags double as z orders, so the loop also requires the enum values from WORLD_BACKGROUND
    // to WORLD_MASK to be consecutive, with a container for each.
    for (int tag = WORLD_BACKGROUND; tag <= WORLD_MASK; ++tag) {
        engine::Node* container = layer->getNode(static_cast<_enGameTiledLayerTag>(tag));
        ASSERT_NE(container, nullptr) << tag;
        EXPECT_EQ(container->getLocalZOrder(), tag);
        EXPECT_EQ(container->getContentSize().width, 640.f);
        EXPECT_EQ(container->getContentSize().height, 960.f);
    }
    engine::Node* colour = layer->getChildByTag(GameTiledLayer::kBackgroundColorTag);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getColor(), engine::Color3B(90, 177, 255));
    EXPECT_EQ(colour->getScale(), 4.f);
    EXPECT_EQ(layer->getNode(WORLD_BACKGROUND)->getChildrenCount(), 3);
    EXPECT_EQ(layer->getNode(WORLD_MASK)->getChildrenCount(), 4);
    EXPECT_EQ(layer->getNode(WORLD_TUTORIAL)->getChildrenCount(), 0);  // the tutorial was seen
    engine::Node* lines = layer->getNode(WORLD_EFFECT)->getChildByTag(GameTiledLayer::kSpeedLineTag);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->getScale(), 2.f);
    // 30 is the largest number the map draw can give, so each name it can build must resolve.
    for (int n = 1; n <= 30; ++n)
        EXPECT_NE(TiledManager::getInstance()->getMapInfo("tiled/ih" + std::to_string(n) + ".tmx"), nullptr)
            << n;
    EXPECT_EQ(KZGameEventDispatcher::getInstance()->listenerCount(GameEvents::GAME_READY),
              2u);  // layer + recorder
    EXPECT_EQ(layer->player, nullptr);
    EXPECT_TRUE(layer->tiles.empty());
}

TEST_F(ChunkTest, RunStartZeroesTheRunAndLaysFloorPlayerAndThirtyFourRows) {
    GameData* g = gameData();
    // The run's fields are dirtied first; otherwise the zeros expected below could simply be left
    // over from a fresh GameData.
    g->runCoins = 7, g->monsterKills = 3, g->continueCount = 2, g->travelMeter = 99;
    g->feverLetters[1] = g->feverLetters[3] = true;
    userData()->setCharacter(CHARACTER_CAPA);
    // Predicts the map by drawing from the same seed, then seeding again before the run. This
    // holds only while the map choice is the run's first lrand48() draw; another draw placed ahead
    // of it would shift the sequence and break the prediction.
    srand48(77);
    const std::string first = "tiled/ih" + std::to_string(lrand48() % 5 + 1) + ".tmx";
    srand48(77);
    startRun();

    EXPECT_EQ(g->runCoins, 0);
    EXPECT_EQ(g->monsterKills, 0);
    EXPECT_EQ(g->continueCount, 0);
    EXPECT_EQ(g->travelMeter, 0u);
    for (bool letter : g->feverLetters) EXPECT_FALSE(letter);

    // Five tiles of 128 px cover the 640 px width. They must also be the first entries in tiles,
    // so the floor goes in before the chunk's platforms.
    for (int i = 0; i < 5; ++i) {
        TileNode* floor = layer->tiles[static_cast<std::size_t>(i)];
        EXPECT_EQ(floor->tileType, TILE_FLOOR);
        EXPECT_EQ(floor->getPosition(), engine::Vec2(128.f * static_cast<float>(i), 0.f));
        EXPECT_EQ(floor->getContentSize(), engine::Size(128.f, 48.f));
    }
    ASSERT_NE(layer->player, nullptr);
    EXPECT_EQ(layer->player->getPosition(), engine::Vec2(320.f, 40.f));
    EXPECT_EQ(layer->player->getContentSize(), engine::Size(50.f, 90.f));
    EXPECT_EQ(layer->player->characterType, CHARACTER_CAPA);
    EXPECT_EQ(layer->player->motionName, "run");
    // 34 rows; a first map that is shorter is followed by the next map's step: ten rows, or up to the
    // 34 while no more than 23 are laid.
    const int firstRows =
        static_cast<int>(TiledManager::getInstance()->getMapInfo(first)->mapSizeInTiles.height);
    // A first map of 30 rows gives max(34, 40) = 40 rows, one of 20 gives max(34, 30) = 34, and
    // one of 34 or more stops at exactly 34.
    EXPECT_EQ(layer->laidRows, firstRows < 34 ? std::max(34, firstRows + 10) : 34) << first;
    EXPECT_TRUE(layer->firstChunkLaid);
    EXPECT_GE(recorder->count(GameEvents::GAME_DISPOSE_MAP), 1);
    EXPECT_GT(layer->tiles.size(), 5u);
    // Starting a run draws each timer at random, so only its range can be checked: 1 up to but not
    // including 5 here, 0.5 up to 2 for the fever letters.
    for (float t : {layer->monsterBistTime, layer->monsterSlimeTime, layer->monsterBallTime,
                    layer->springSpawnTime, layer->shieldSpawnTime, layer->magnetSpawnTime}) {
        EXPECT_GE(t, 1.f);
        EXPECT_LT(t, 5.f);
    }
    EXPECT_GE(layer->feverSpawnTime, 0.5f);
    EXPECT_LT(layer->feverSpawnTime, 2.f);
    EXPECT_FALSE(AppManager::getInstance()->paused);
}

// A row is 40 px high, so the first layout of 34 rows reaches 1360 px and leaves the objects at
// 1400 and 1700 pending. The next ten rows reach 1760 px and take both.
TEST_F(ChunkTest, FirstLayoutDropsLowObjectsAndLaterLayoutsLayTenRows) {
    holdAllTimers();
    // With 60 rows the map outlasts both layouts, so no random map joins in and the counts stay
    // exact.
    TiledMapInfo* map = makeMap(60, {{0, 80, 256, 48, "special=1"},
                                     {0, 81, 256, 48, "special=1"},
                                     {0, 1400, 256, 48, "special=1"},
                                     {0, 1700, 256, 48, "special=1"}});
    layer->currentMap = map;
    // The test puts the map in place itself, so it also has the map's objects read before laying.
    layer->updateMpaObjectInfo();
    layer->disposeMapHandler(nullptr);
    EXPECT_EQ(layer->laidRows, 34);
    ASSERT_EQ(layer->tiles.size(), 1u);  // y 80 dropped, y 81 placed, the rest wait
    EXPECT_EQ(layer->tiles[0]->getPositionY(), 81.f);
    EXPECT_EQ(layer->pendingObjects.size(), 2u);

    layer->disposeMapHandler(nullptr);  // rows 34 to 44: objects below 1760 px
    EXPECT_EQ(layer->laidRows, 44);
    EXPECT_EQ(layer->tiles.size(), 3u);
    EXPECT_TRUE(layer->pendingObjects.empty());
    EXPECT_EQ(layer->currentMap, map);
}

TEST_F(ChunkTest, ExhaustedMapChainsToTheNextMapInTheSameCall) {
    holdAllTimers();
    layer->currentMap = makeMap(37, {});
    // Marks the first layout as done, so the step is ten rows instead of 34 and the low-object
    // rule stays out of the way.
    layer->firstChunkLaid = true;
    layer->laidRows = 30;  // 7 rows of this map are left, fewer than a step of 10
    layer->mapStartRow = 0;
    layer->disposeMapHandler(nullptr);
    // 7 rows of the old map, then a full step of 10 from the new one (unless it, too, runs out).
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_MAP), 1);
    // The new map starts where the old one ended, 30 + 7 = 37, and its own ten rows bring the
    // total to 47.
    EXPECT_EQ(layer->mapStartRow, 37);
    EXPECT_EQ(layer->laidRows, 47);
    EXPECT_NE(layer->currentMap, nullptr);
}

// The limit is inclusive: at 500 m the draw still picks among five maps, at 501 m among all
// thirty.
TEST_F(ChunkTest, MapsAreDrawnFromTheFirstFiveUpToFiveHundredMeters) {
    struct Case {
        unsigned meter;
        int modulus;
    };
    for (const Case& c : {Case{0, 5}, Case{500, 5}, Case{501, 30}, Case{4000, 30}}) {
        for (long seed = 1; seed <= 40; ++seed) {
            // The expected number is computed from the same seed as the layer's draw, so the map
            // choice must be the first random number that disposeMapHandler takes.
            srand48(seed);
            const int expected = static_cast<int>(lrand48() % c.modulus) + 1;
            srand48(seed);
            layer->travelMeter = c.meter;
            // No current map and no rows left over from one, so the call has to draw. State is set
            // again for each seed because the previous layout changed it.
            layer->currentMap = nullptr;
            layer->laidRows = layer->mapStartRow = 100;
            layer->firstChunkLaid = true;
            holdAllTimers();
            layer->disposeMapHandler(nullptr);
            EXPECT_EQ(layer->mapName, "tiled/ih" + std::to_string(expected) + ".tmx")
                << c.meter << " " << seed;
            // Clears what this seed laid, so that objects do not pile up over the 160 rounds.
            layer->destoryAll();
        }
    }
}

TEST_F(ChunkTest, ChanceOfProbObjectsFallsWithTheMeter) {
    struct Case {
        unsigned meter;
        float chance;
    };
    // The expected values lie on a line from 1 at 150 m to 0.3 at 500 m and stay flat on either
    // side. At 325 m, halfway, the chance is 1 - 0.7 * 175 / 350 = 0.65.
    for (const Case& c : {Case{0, 1.f}, Case{150, 1.f}, Case{325, 0.65f}, Case{499, 0.302f}, Case{500, 0.3f},
                          Case{3000, 0.3f}}) {
        layer->travelMeter = c.meter;
        EXPECT_NEAR(layer->getProbabilityOfObject(), c.chance, 1e-5f) << c.meter;
    }
}

// An object with prob=1 may be rejected. The first rejection uses up the ball timer, which shows
// that the timer and not the number of rejections limits the balls.
TEST_F(ChunkTest, RejectedProbObjectBecomesAnEnergyBallOnlyWhileItsTimerIsZero) {
    holdAllTimers();
    layer->monsterBallTime = 0.f;
    layer->travelMeter = 2000;  // chance 0.3
    std::vector<MapObject> objects;
    for (int i = 0; i < 200; ++i) objects.push_back({0, 100, 256, 48, "special=1 prob=1"});
    Placed placed = layOnce(makeMap(40, objects));
    // One rejection spawned a ball and redrew its timer; the later rejections place nothing.
    ASSERT_EQ(placed.monsters.size(), 1u);
    EXPECT_EQ(placed.monsters[0]->monsterType, MONSTER_BALL);
    // The ball is centred over the 256 px slot, 128 less 25, and sits 48 px above the object's y,
    // where a platform's top would have been. The 960 is the height at which layOnce puts the
    // map's first row.
    EXPECT_EQ(placed.monsters[0]->getPosition(), engine::Vec2(128.f - 25.f, 960.f + 100.f + 48.f));
    EXPECT_EQ(placed.monsters[0]->platform, nullptr);
    EXPECT_GE(layer->monsterBallTime, 1.f);
    // At a chance of 0.3 about 60 of the 200 are placed, with a standard deviation near 6.5, so 30
    // and 90 leave room for more than four deviations.
    EXPECT_GT(placed.tiles.size(), 30u);
    EXPECT_LT(placed.tiles.size(), 90u);

    layer->travelMeter = 150;  // always placed
    EXPECT_EQ(layOnce(makeMap(40, {{0, 100, 256, 48, "special=1 prob=1"}})).tiles.size(), 1u);
}

// Platform types drawn over many still and moving slots at one meter.
std::map<int, int> drawTypes(Placed placed) {
    // A type that was never drawn has no entry; reading it through operator[] gives 0, which is
    // the right count.
    std::map<int, int> counts;
    for (TileNode* t : placed.tiles) counts[t->tileType]++;
    return counts;
}

// Shares are measured for one type, TILE_ROCK_64, whose weight differs clearly between the rows.
// The moving case at 5000 m must still show the 0.001 of the lowest row, although still platforms
// have reached 0.35 there.
TEST_F(ChunkTest, PlatformWidthsFollowTheMetersWeightRowMoversTheFirstRow) {
    holdAllTimers();
    std::vector<MapObject> still, moving;
    for (int i = 0; i < 1000; ++i) {
        still.push_back({0, 100, 256, 48, "special=1"});
        moving.push_back({0, 100, 640, 48, "special=1 rectType=1 rectWidth=6.4 rectHeight=1.2"});
    }
    TiledMapInfo* stillMap = makeMap(40, still);
    TiledMapInfo* movingMap = makeMap(40, moving);
    struct Case {
        unsigned meter;
        bool moving;
        float share64;  // weight of TILE_ROCK_64
    };
    // 499 and 500 m sit on either side of a row change, so an off-by-one in the comparison shows
    // up as 0.001 against 0.1.
    for (const Case& c : {Case{499, false, 0.001f}, Case{500, false, 0.1f}, Case{5000, false, 0.35f},
                          Case{5000, true, 0.001f}}) {
        layer->travelMeter = c.meter;
        std::map<int, int> counts = drawTypes(layOnce(c.moving ? movingMap : stillMap));
        // One platform per slot makes the count over 1000 the share: a weight of 0.1 means about
        // 100 tiles, and 70 to 130 pass.
        EXPECT_NEAR(counts[TILE_ROCK_64] / 1000.0, c.share64, 0.03) << c.meter << (c.moving ? " moving" : "");
        layer->destoryAll();
    }
}

TEST_F(ChunkTest, EachPlatformTypeHasItsWidthAndStaysCentredInItsSlot) {
    holdAllTimers();
    layer->travelMeter = 1000;  // every width equally likely
    std::vector<MapObject> objects;
    // A hundred draws among four equally likely widths make it practically certain that each turns
    // up, which the check of seen below depends on.
    for (int i = 0; i < 100; ++i) objects.push_back({64, 100, 256, 48, "special=1"});
    objects.push_back({64, 100, 128, 48, "special=2"});
    Placed placed = layOnce(makeMap(40, objects));
    std::set<int> seen;
    for (TileNode* t : placed.tiles) {
        seen.insert(t->tileType);
        EXPECT_EQ(t->getContentSize().height, 48.f);
        EXPECT_FLOAT_EQ(t->getContentSize().width, tileWidth(t->tileType));
        // The slot runs from 64 to 320, so its centre is 192: a 128 px platform starts at 128 and
        // a 64 px one at 160. The breaking rock is left out because its object is only 128 px
        // wide.
        if (t->tileType != TILE_ROCK_BREAKING) {
            EXPECT_FLOAT_EQ(t->getPositionX() + t->getContentSize().width / 2.f, 64.f + 128.f) << t->tileType;
        }
        EXPECT_EQ(t->getPositionY(), 960.f + 100.f);
    }
    // The four rock widths and the breaking rock; a missing or an extra type fails here.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
    // The breaking rock keeps the object's own position and size.
    EXPECT_EQ(placed.tiles.back()->tileType, TILE_ROCK_BREAKING);
    EXPECT_EQ(placed.tiles.back()->getPositionX(), 64.f);
}

TEST_F(ChunkTest, MovingPlatformsTakeTheirPathFromTheRectangle) {
    holdAllTimers();
    Placed placed =
        layOnce(makeMap(40, {{0, 100, 640, 96, "special=2 rectType=1 rectWidth=3.2 rectHeight=1.2"},
                             {0, 200, 640, 96, "special=2 rectType=2 rectWidth=3.2 rectHeight=1.2"}}));
    ASSERT_EQ(placed.tiles.size(), 2u);
    auto* upperLeft = dynamic_cast<TileMoveNode*>(placed.tiles[0]);
    auto* upperRight = dynamic_cast<TileMoveNode*>(placed.tiles[1]);
    ASSERT_TRUE(upperLeft && upperRight);
    // The path is relative to the object's corner and leaves room for the platform itself: 640 -
    // 128 = 512 across and 96 - 48 = 48 up. rectType=1 starts at the upper left and ends at the
    // lower right.
    EXPECT_EQ(upperLeft->moveStart, engine::Vec2(0.f, 48.f));
    EXPECT_EQ(upperLeft->moveEnd, engine::Vec2(512.f, 0.f));
    EXPECT_EQ(upperLeft->getPosition(), engine::Vec2(0.f, 960.f + 148.f));
    EXPECT_EQ(upperLeft->getContentSize(), engine::Size(128.f, 48.f));
    // rectType=2 mirrors the path. The platform is placed at its start, so x is 512 and y is 960 +
    // 200 + 48.
    EXPECT_EQ(upperRight->moveStart, engine::Vec2(512.f, 48.f));
    EXPECT_EQ(upperRight->moveEnd, engine::Vec2(0.f, 0.f));
    EXPECT_EQ(upperRight->getPosition(), engine::Vec2(512.f, 960.f + 248.f));
}

// Gathers which monsters ever appear on each platform type, then compares whole sets, so a monster
// on a forbidden platform fails as surely as one that never shows up.
TEST_F(ChunkTest, SlimesAndWalkersStandOnlyWhereTheyMay) {
    // Every slot is tried with both monster timers at zero.
    std::map<std::pair<int, bool>, std::set<int>> kindsOn;  // (type, moving) -> monster types
    TiledMapInfo* still = makeMap(40, {{0, 100, 256, 48, "special=1"}});
    TiledMapInfo* moving =
        makeMap(40, {{0, 100, 640, 48, "special=1 rectType=1 rectWidth=6.4 rectHeight=1.2"}});
    TiledMapInfo* breaking = makeMap(40, {{0, 100, 128, 48, "special=2"}});
    layer->travelMeter = 1000;
    for (int i = 0; i < 300; ++i) {
        for (TiledMapInfo* map : {still, moving, breaking}) {
            holdAllTimers();
            // The rounds mix the timers: i = 1 leaves both at zero, 2 only the slime's, 3 only the
            // walker's and 6 neither. They are set again for each map because a placed monster
            // redraws its timer.
            layer->monsterSlimeTime = 0.f;
            layer->monsterBistTime = i % 2 ? 0.f : 3.f;
            if (i % 3 == 0) layer->monsterSlimeTime = 3.f;
            Placed placed = layOnce(map);
            ASSERT_EQ(placed.tiles.size(), 1u);
            TileNode* tile = placed.tiles[0];
            const bool isMoving = dynamic_cast<TileMoveNode*>(tile) != nullptr;
            std::set<int>& kinds = kindsOn[{tile->tileType, isMoving}];
            // At most one monster per platform, even in rounds where both kinds are due.
            ASSERT_LE(placed.monsters.size(), 1u);
            if (placed.monsters.empty()) {
                // -1 records a platform without a monster, so an empty result can be told from a
                // type that was never drawn.
                kinds.insert(-1);
                continue;
            }
            MonsterNode* m = placed.monsters[0];
            kinds.insert(m->monsterType);
            // The link goes both ways: the monster knows its platform and the platform its
            // monster, so a change to one side has to keep the other in step.
            EXPECT_EQ(m->platform, tile);
            EXPECT_EQ(tile->monster, m);
            EXPECT_FLOAT_EQ(m->getPositionX() + m->getContentSize().width / 2.f,
                            tile->getPositionX() + tile->getContentSize().width / 2.f);
            EXPECT_EQ(m->getPositionY(), tile->getPositionY() + 48.f);
            // These layouts are at 1000 m, below the distance at which slimes start to wander.
            EXPECT_FALSE(m->canWander);
        }
        layer->destoryAll();
    }
    // -1 is in each set because some rounds hold both timers. Walkers need a still platform of at
    // least 192 px, slimes one of at least 128 px, and the 64 px rock carries nothing.
    const std::set<int> both{-1, MONSTER_BIST, MONSTER_SLIME}, slimeOnly{-1, MONSTER_SLIME}, none{-1};
    EXPECT_EQ((kindsOn[{TILE_ROCK_256, false}]), both);
    EXPECT_EQ((kindsOn[{TILE_ROCK_192, false}]), both);
    EXPECT_EQ((kindsOn[{TILE_ROCK_128, false}]), slimeOnly);
    EXPECT_EQ((kindsOn[{TILE_ROCK_64, false}]), none);
    EXPECT_EQ((kindsOn[{TILE_ROCK_BREAKING, false}]), slimeOnly);
    EXPECT_EQ((kindsOn[{TILE_ROCK_256, true}]), slimeOnly);  // walkers never ride moving platforms
}

TEST_F(ChunkTest, SlimesWanderOnlyAboveTwoThousandFiveHundredMeters) {
    // A breaking rock has no random width, so a slime is certain once its timer is zero; a wide
    // slot might draw the 64 px rock, which carries none.
    TiledMapInfo* map = makeMap(40, {{0, 100, 128, 48, "special=2"}});
    // The limit is exclusive: at 2500 m the slime stays put, at 2501 m it may wander.
    for (unsigned meter : {2500u, 2501u}) {
        holdAllTimers();
        layer->monsterSlimeTime = 0.f;
        layer->travelMeter = meter;
        Placed placed = layOnce(map);
        ASSERT_EQ(placed.monsters.size(), 1u);
        EXPECT_EQ(placed.monsters[0]->canWander, meter > 2500) << meter;
    }
}

// Cell indices (row * 3 + column) of a grid's items, relative to a 120 x 120 grid at (100, 100).
std::map<int, int> gridCells(const Placed& placed) {
    std::map<int, int> cells;
    for (ItemNode* item : placed.items) {
        // Cells are 40 px. An item at (140, 1100) is in column 1 and row 1, so its cell is 1 * 3 +
        // 1 = 4, the centre; row 0 is the lowest. The 1060 is the grid's own 100 plus the 960 at
        // which layOnce puts the map.
        const int column = static_cast<int>((item->getPositionX() - 100.f) / 40.f);
        const int row = static_cast<int>((item->getPositionY() - 1060.f) / 40.f);
        cells[row * 3 + column] = item->itemType;
    }
    return cells;
}

TEST_F(ChunkTest, CoinGridsFillOneOfTheTenPatterns) {
    // Each pattern is the set of its filled cells, and its place in the list is the index used
    // below. All but the empty one include the centre, cell 4.
    const std::vector<std::set<int>> patterns = {{},
                                                 {4},
                                                 {1, 4},
                                                 {4, 5},
                                                 {1, 4, 7},
                                                 {3, 4, 5},
                                                 {4, 5, 7, 8},
                                                 {3, 4, 5, 6, 7, 8},
                                                 {1, 2, 4, 5, 7, 8},
                                                 {0, 1, 2, 3, 4, 5, 6, 7, 8}};
    // The patterns whose centre holds a special item when one is due: the single cell, the middle
    // column, the middle row and the full grid. The others have a coin there even with the magnet
    // timer at zero.
    const std::set<int> itemPatterns = {1, 4, 5, 9};
    TiledMapInfo* map = makeMap(40, {{100, 100, 120, 120, "special=3"}});
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        holdAllTimers();
        layer->magnetSpawnTime = 0.f;  // the only item available
        Placed placed = layOnce(map);
        std::map<int, int> cells = gridCells(placed);
        std::set<int> filled;
        for (auto& [cell, type] : cells) filled.insert(cell);
        // The patterns are all different, so at most one matches; -1 survives when the cells form
        // none of them and fails the assertion.
        int index = -1;
        for (std::size_t p = 0; p < patterns.size(); ++p)
            if (patterns[p] == filled) index = static_cast<int>(p);
        ASSERT_GE(index, 0);
        seen.insert(index);
        for (ItemNode* item : placed.items) EXPECT_EQ(item->getContentSize(), engine::Size(40.f, 40.f));
        const bool item = itemPatterns.count(index) > 0;
        // Only the centre can become the magnet; the cells around it stay coins in all patterns.
        for (auto& [cell, type] : cells)
            EXPECT_EQ(type, cell == 4 && item ? ITEM_MAGNET : ITEM_COIN) << index;
        // Placing the magnet redrew its timer.
        EXPECT_EQ(layer->magnetSpawnTime == 0.f, !item);
        layer->destoryAll();
    }
    EXPECT_EQ(seen.size(), 10u);

    // With all four item timers running every centre is a coin.
    for (int i = 0; i < 100; ++i) {
        // Held again in each round, so that no timer is at zero when the next grid is laid.
        holdAllTimers();
        for (auto& [cell, type] : gridCells(layOnce(map))) EXPECT_EQ(type, ITEM_COIN);
        layer->destoryAll();
    }
}

TEST_F(ChunkTest, FeverLetterDrawnForAGridIsAMissingLetterOrVWhenAllAreCollected) {
    TiledMapInfo* map = makeMap(40, {{100, 100, 120, 120, "special=3"}});
    struct Case {
        std::vector<bool> collected;
        int expected;
    };
    // In each case at most one letter is missing, which leaves a single possible result. Slot 2
    // missing gives L. V is expected for two reasons: because slot 0 is missing, or because
    // nothing is.
    for (const Case& c :
         {Case{{true, true, false, true}, ITEM_LETTER_L}, Case{{true, true, true, true}, ITEM_LETTER_V},
          Case{{false, true, true, true}, ITEM_LETTER_V}}) {
        for (int i = 0; i < 4; ++i) gameData()->feverLetters[i] = c.collected[static_cast<std::size_t>(i)];
        int letters = 0;
        for (int i = 0; i < 60; ++i) {
            holdAllTimers();
            layer->feverSpawnTime = 0.f;
            for (auto& [cell, type] : gridCells(layOnce(map))) {
                // Skips the coins around the centre and the grids whose pattern has only a coin in
                // the middle, so what remains is the drawn letter.
                if (cell != 4 || type == ITEM_COIN) continue;
                EXPECT_EQ(type, c.expected);
                ++letters;
            }
            layer->destoryAll();
        }
        // Without this the case would pass even if no grid ever offered a letter.
        EXPECT_GT(letters, 0);
    }
}

}  // namespace
}  // namespace world
