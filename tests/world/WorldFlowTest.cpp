// The flow of a run (touches, tilt, tutorial, restart, continue, clearing) and fever mode (the
// start's cut line and the coin pattern lines).
#include "KZEngine/Tiled/TiledManager.h"
#include "WorldFixture.h"
#include "engine/scene/Sprite.h"

namespace world {
namespace {

using FlowTest = WorldTest;

// The base SetUp calls tutorialSeenAtStart() as a virtual before it loads the layer, so this
// override is enough to build the world with the tutorial still unseen.
class TutorialTest : public WorldTest {
protected:
    bool tutorialSeenAtStart() const override { return false; }
    engine::Node* picture(int tag) { return layer->getNode(WORLD_TUTORIAL)->getChildByTag(tag); }
    bool tutorialShown() {
        return picture(100)->isVisible() && picture(101)->isVisible() && picture(102)->isVisible();
    }
    // Not the negation of tutorialShown(): with some pictures visible and some not, both return
    // false, so a half-finished switch fails whichever one a test expects.
    bool tutorialHidden() {
        return !picture(100)->isVisible() && !picture(101)->isVisible() && !picture(102)->isVisible();
    }
};

// One air time is driven through touch() alone: floor jump, second jump, ignored third touch.
// GAME_DISPLAY_UPDATE with payload 1 is sent by the first touch and not repeated by the later
// ones.
TEST_F(FlowTest, FirstTouchLeavesTheFloorAndLaterTouchesAreOneSecondJumpPerAirTime) {
    startRun();
    PlayerNode* p = layer->player;
    touch();
    EXPECT_EQ(p->motionName, "jump");
    EXPECT_EQ(p->velocity.y, PlayerNode::kJumpSpeed);
    ASSERT_EQ(recorder->count(GameEvents::GAME_DISPLAY_UPDATE), 1);
    EXPECT_EQ(recorder->events.back(), std::make_pair(std::string(GameEvents::GAME_DISPLAY_UPDATE), 1));

    for (int i = 0; i < 10; ++i) step();
    touch();
    EXPECT_EQ(p->motionName, "secondjump");
    EXPECT_TRUE(p->secondJumpUsed);
    for (int i = 0; i < 10; ++i) step();
    // No step runs between this reading and the comparison below, so gravity cannot change the
    // speed and an exact float comparison is valid.
    const float falling = p->velocity.y;
    touch();  // no third jump
    EXPECT_EQ(p->velocity.y, falling);
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPLAY_UPDATE), 1);

    p->actionJump();  // a landing gives the second jump back
    touch();
    EXPECT_EQ(p->motionName, "secondjump");
}

TEST_F(FlowTest, TouchesDoNothingDuringFeverOrWhileDying) {
    startRun();
    PlayerNode* p = layer->player;
    struct Case {
        const char* name;
        float fever;
        bool dying;
    };
    // Each case writes both feverTime and isDying, so the fever of the first does not leak into
    // the second. The speed of -10 and the motion "run" are markers that a jump would overwrite.
    for (const Case& c : {Case{"fever", 2.f, false}, Case{"dying", 0.f, true}}) {
        p->setMotionEntry("run", true);
        p->feverTime = c.fever;
        p->isDying = c.dying;
        p->velocity.y = -10.f;
        touch();
        EXPECT_EQ(p->velocity.y, -10.f) << c.name;
        EXPECT_EQ(p->motionName, "run") << c.name;
    }
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPLAY_UPDATE), 0);
}

TEST_F(FlowTest, TiltSetsTheSidewaysSpeedAndTheFacing) {
    startRun();
    PlayerNode* p = layer->player;
    struct Case {
        double x;
        float speed;
        bool flipped;
    };
    // The speed is the tilt times 1200: 0.5 gives 600 and -0.25 gives -300. The product for 0.1 is
    // computed in double and then narrowed, because the comparison is exact. A positive tilt flips
    // the sprite; zero leaves it unflipped.
    for (const Case& c : {Case{0.5, 600.f, true}, Case{0.0, 0.f, false}, Case{-0.25, -300.f, false},
                          Case{0.1, static_cast<float>(0.1 * 1200.0), true}}) {
        game.engine().tilt(c.x);
        EXPECT_EQ(p->velocity.x, c.speed) << c.x;
        EXPECT_EQ(p->sprite->isFlippedX(), c.flipped) << c.x;
    }
    // A tilt of 0.9 would give 1080 if it were handled, so the speed left from the last case shows
    // that the pause blocks steering.
    AppManager::getInstance()->paused = true;
    game.engine().tilt(0.9);
    EXPECT_EQ(p->velocity.x, static_cast<float>(0.1 * 1200.0));
    AppManager::getInstance()->paused = false;
    // Nothing is compared after the clearing; the check is that the tilt handler returns normally
    // when there is no player.
    layer->destoryAll();
    game.engine().tilt(0.9);  // no player: nothing to steer
}

// Two freezes in one run: the first at GAME_READY, the second once the meter passes five. The
// saved flag stays false after the first touch and turns true with the touch that ends the second.
TEST_F(TutorialTest, FirstRunFreezesUntilATouchThenAgainAfterFiveMeters) {
    EXPECT_TRUE(tutorialHidden());
    startRun();
    EXPECT_TRUE(tutorialShown());
    EXPECT_TRUE(AppManager::getInstance()->paused);
    EXPECT_EQ(picture(100)->getNumberOfRunningActions(), 1);
    EXPECT_EQ(picture(101)->getNumberOfRunningActions(), 0);
    EXPECT_EQ(picture(102)->getNumberOfRunningActions(), 1);
    // step() itself skips the world update while paused is set, so the unchanged position follows
    // from the pause flag checked above.
    const engine::Vec2 frozen = layer->player->getPosition();
    step();
    EXPECT_EQ(layer->player->getPosition(), frozen);

    touch();  // hides the pictures, unfreezes, jumps
    EXPECT_TRUE(tutorialHidden());
    game.runFrames(3);  // a stopped blink does not bring the pictures back
    EXPECT_TRUE(tutorialHidden());
    EXPECT_FALSE(AppManager::getInstance()->paused);
    EXPECT_EQ(layer->player->motionName, "jump");
    EXPECT_FALSE(userData()->tutorial);

    step();
    touch();  // mid-air, tutorial not yet seen: no second jump
    EXPECT_FALSE(layer->player->secondJumpUsed);

    // The limit is strict: at 5 the run goes on, at 6 it freezes again.
    layer->setTravelMeter(5);
    EXPECT_FALSE(AppManager::getInstance()->paused);
    layer->setTravelMeter(6);
    EXPECT_TRUE(tutorialShown());
    EXPECT_TRUE(AppManager::getInstance()->paused);
    // This touch does two jobs: it ends the second stage and saves the tutorial as seen, and, as
    // the player is still in the air from the first jump, it also performs the second jump.
    touch();
    EXPECT_TRUE(tutorialHidden());
    EXPECT_FALSE(AppManager::getInstance()->paused);
    EXPECT_TRUE(userData()->tutorial);
    EXPECT_TRUE(layer->player->secondJumpUsed);
}

// travelMeter is written directly rather than through setTravelMeter(), and 5 is the last value
// that does not count, so the touch ends the first stage without saving the flag.
TEST_F(TutorialTest, ATouchAtFiveMetersOrLessDoesNotRecordTheTutorial) {
    startRun();
    layer->travelMeter = 5;
    touch();
    EXPECT_FALSE(userData()->tutorial);
    layer->destoryAll();
    startRun();  // the next run shows the first stage again
    EXPECT_TRUE(tutorialShown());
    EXPECT_TRUE(AppManager::getInstance()->paused);
}

// The run is first dirtied with non-zero counters, a letter, scrolling and another character, so
// that each zero or new value checked after GAME_RESTART must come from the restart.
TEST_F(FlowTest, RestartMakesANewPlayerOfTheChosenCharacterWithEverythingAtZero) {
    startRun();
    touch();
    for (int i = 0; i < 30; ++i) step();
    GameData* g = gameData();
    g->runCoins = 12, g->monsterKills = 4, g->continueCount = 1, g->feverLetters[2] = true;
    layer->scrollHeight = 5000.0;
    userData()->setCharacter(CHARACTER_WING);
    // Dropping the events of the first run makes indexes 0 and 1 below refer to what the restart
    // sends: the display update with 0, then the display reset.
    recorder->events.clear();

    send(GameEvents::GAME_RESTART);
    ASSERT_GE(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0], std::make_pair(std::string(GameEvents::GAME_DISPLAY_UPDATE), 0));
    EXPECT_EQ(recorder->events[1].first, GameEvents::GAME_DISPLAY_RESET);
    EXPECT_EQ(recorder->count(GameEvents::GAME_READY), 1);
    ASSERT_NE(layer->player, nullptr);
    EXPECT_EQ(layer->player->characterType, CHARACTER_WING);
    EXPECT_EQ(layer->player->motionName, "run");
    EXPECT_EQ(layer->player->getPosition(), engine::Vec2(320.f, 40.f));
    EXPECT_EQ(g->runCoins, 0);
    EXPECT_EQ(g->monsterKills, 0);
    EXPECT_EQ(g->continueCount, 0);
    EXPECT_FALSE(g->feverLetters[2]);
    EXPECT_EQ(layer->scrollHeight, 0.0);
    EXPECT_GE(layer->laidRows, 34);
    EXPECT_EQ(layer->tiles[0]->tileType, TILE_FLOOR);
    // A single child means that the old player is gone from the node and not merely replaced in
    // the layer's pointer.
    EXPECT_EQ(layer->getNode(WORLD_PLAYER)->getChildrenCount(), 1);
}

TEST_F(FlowTest, ContinueRevivesAndCountsOnlyWithAPlayer) {
    startRun();
    layer->player->actiondle();
    send(GameEvents::GAME_CONTINUE);
    EXPECT_EQ(gameData()->continueCount, 1);
    EXPECT_FALSE(layer->player->isDying);
    EXPECT_TRUE(layer->player->isRevived);
    EXPECT_GT(layer->player->springTime, 0.f);

    // With the player cleared, a second GAME_CONTINUE must leave the count at 1 instead of raising
    // it to 2.
    send(GameEvents::GAME_ALL_DESTORY);
    send(GameEvents::GAME_CONTINUE);
    EXPECT_EQ(gameData()->continueCount, 1);
}

// Two warm-up runs fill the caches, then two more must bring the live object count back to the
// same baseline. Anything kept per run would show up as a difference.
TEST_F(FlowTest, ClearingEmptiesTheWorldAndLeaksNothing) {
    auto playARun = [this] {
        kzSeedRandomSources(99);  // the same run each time, so the caches fill alike
        startRun();
        touch();
        layer->player->pickUpItem(ITEM_SPRING);  // flight leaves trail pictures beside the player
        layer->player->pickUpItem(ITEM_SHIELD);
        for (int i = 0; i < 40; ++i) {
            step();
            game.runFrames(1);
        }
        // Makes sure there is more than the player to clear. Inside a lambda a failed ASSERT
        // leaves only the lambda, so the remaining runs still take place.
        ASSERT_GT(layer->getNode(WORLD_PLAYER)->getChildrenCount(), 1);
        send(GameEvents::GAME_ALL_DESTORY);
        // Objects waiting in the autorelease pool still count as live, so the pool has to be
        // drained before liveCount() is read.
        engine::AutoreleasePool::getInstance()->clear();
    };
    playARun();
    playARun();  // the caches (textures, sounds) have seen everything a run uses
    const long baseline = engine::Ref::liveCount();
    playARun();
    playARun();
    EXPECT_EQ(engine::Ref::liveCount(), baseline);

    EXPECT_EQ(layer->player, nullptr);
    EXPECT_TRUE(layer->tiles.empty());
    EXPECT_TRUE(layer->monsters.empty());
    EXPECT_TRUE(layer->items.empty());
    EXPECT_TRUE(layer->pendingObjects.empty());
    EXPECT_EQ(layer->currentMap, nullptr);
    EXPECT_FALSE(layer->isClearing);
    for (_enGameTiledLayerTag tag : {WORLD_TILE, WORLD_MONSTER, WORLD_PLAYER, WORLD_ITEM})
        EXPECT_EQ(layer->getNode(tag)->getChildrenCount(), 0) << tag;
}

using FeverTest = WorldTest;

class ChunkTestMissingMaps : public WorldTest {
protected:
    void reloadMaps() {
        for (int n = 1; n <= 30; ++n)
            TiledManager::getInstance()->readTMX("tiled/ih" + std::to_string(n) + ".tmx");
    }
    // googletest runs TearDown also after a failed ASSERT, so the cache is refilled even if the
    // test stops before its own reload.
    void TearDown() override {
        reloadMaps();  // later tests in this process share the cache
        WorldTest::TearDown();
    }
};

TEST_F(FeverTest, StartAtTheBeginningOfARunCutsAtLaidRowsPlusHalfAScreen) {
    startRun();  // 34 rows, scrollHeight 0
    layer->player->feverReady = true;
    layer->updateChildNode(0.f);
    EXPECT_EQ(recorder->count(GameEvents::GAME_FEVER_START), 1);
    // k = (1360 - 480) / 40 = 22 rows rewound; cut at 12 * 40 + 480 = 960.
    for (TileNode* t : layer->tiles) EXPECT_LE(t->getPositionY(), 960.f);
    for (ItemNode* i : layer->items) EXPECT_LE(i->getPositionY(), 960.f);
    for (MonsterNode* m : layer->monsters) EXPECT_LE(m->getPositionY(), 960.f);
    // 34 laid rows minus the 22 rewound leaves 12, and five rows of gap make 17. The map start
    // moves to the same row.
    EXPECT_EQ(layer->laidRows, 17);
    EXPECT_EQ(layer->mapStartRow, 17);
    layer->disposeFeverMapHandler(nullptr);
    for (ItemNode* i : layer->items)
        if (i->getPositionY() > 960.f) {
            // Whatever lies above the cut now was laid by the call just made. Its line is five
            // 40-pixel rows higher: 960 + 200 = 1160, which is also 17 * 40 + 480.
            EXPECT_EQ(i->getPositionY(), 1160.f);
        }
}

// The world is set up by hand with objects just below, on and just above the cut, plus a half-laid
// chunk, so that the outcome of the fever start can be checked object by object.
TEST_F(FeverTest, StartClearsAboveTheScreenAndPatternLinesFollowFiveRowsHigher) {
    startRun();
    layer->destoryAll();
    layer->spawnPlayer();
    layer->scrollHeight = 2000.0;
    layer->travelMeter = 50;
    layer->laidRows = 100;
    layer->mapStartRow = 90;
    layer->currentMap = makeMap(40, {});
    layer->pendingObjects.push_back(new stMapObjectInfo());
    for (bool& letter : gameData()->feverLetters) letter = true;

    // k = (4000 - 2480) / 40 = 38: 62 rows; s = 1520, cut = 2480 - 1520 = 960.
    TileNode* stays = addTile<TileNode>({0, 900}, 256);
    // The cut keeps what lies exactly on it: 960 stays, while 961 in the next line goes.
    TileNode* onTheCut = addTile<TileNode>({300, 960}, 256);
    TileNode* goes = addTile<TileNode>({0, 961}, 256);
    // Each rider stands 48 above its platform, so both fall on the same side of the cut as the
    // tile they are linked to. The ball has no platform and is judged by its own position.
    MonsterNode* riderStays = layer->spawnMonster({128, 948}, MONSTER_BIST, stays);
    MonsterNode* riderGoes = layer->spawnMonster({128, 1009}, MONSTER_SLIME, goes);
    MonsterNode* ballGoes = layer->spawnMonster({300, 1200}, MONSTER_BALL, nullptr);
    ItemNode* coinStays = addItem({300, 900});
    ItemNode* coinGoes = addItem({300, 961});
    (void)ballGoes, (void)riderGoes, (void)coinGoes;

    layer->player->feverReady = true;
    layer->updateChildNode(0.f);
    EXPECT_FALSE(layer->player->feverReady);
    EXPECT_GT(layer->player->feverTime, 0.f);
    EXPECT_EQ(layer->player->motionName, "fever");
    for (bool letter : gameData()->feverLetters) EXPECT_FALSE(letter);
    EXPECT_TRUE(layer->pendingObjects.empty());
    EXPECT_EQ(layer->currentMap, nullptr);
    EXPECT_EQ(layer->tiles, (std::vector<TileNode*>{stays, onTheCut}));
    EXPECT_EQ(layer->items, std::vector<ItemNode*>{coinStays});
    // The rider of the removed platform went with the rest above the cut (no link left behind).
    ASSERT_EQ(layer->monsters.size(), 1u);
    EXPECT_EQ(layer->monsters[0], riderStays);
    EXPECT_EQ(stays->monster, riderStays);
    EXPECT_EQ(layer->getNode(WORLD_MONSTER)->getChildrenCount(), 1);
    // The 62 rows left after the rewind plus the five-row gap give 67.
    EXPECT_EQ(layer->laidRows, 67);
    EXPECT_EQ(layer->mapStartRow, 67);
    EXPECT_EQ(layer->feverLineIndex, 0);

    // The whole pattern, bottom line first, one row apart, from five rows above the cut.
    layer->disposeFeverMapHandler(nullptr);
    const FeverPattern pattern = gameData()->getFeverPattern2(layer->feverPatternIndex);
    const std::size_t n = pattern.size();
    // Starts at 1 because the call above already laid the first line. After n calls the line index
    // has wrapped to 0 and n rows have been added.
    for (std::size_t line = 1; line < n; ++line) layer->disposeFeverMapHandler(nullptr);
    EXPECT_EQ(layer->feverLineIndex, 0);
    EXPECT_EQ(layer->laidRows, 67 + static_cast<int>(n));
    std::vector<std::vector<bool>> laid(n, std::vector<bool>(15, false));
    for (ItemNode* coin : layer->items) {
        if (coin == coinStays) continue;
        EXPECT_EQ(coin->itemType, ITEM_COIN);
        EXPECT_EQ(coin->getContentSize(), engine::Size(40.f, 40.f));
        // Turns a coin's position back into grid cells: 1160 is the height of the first line, and
        // coins are centred in 40-pixel columns, so x = 100 is column 2. The whole-number checks
        // below catch a coin that is off the grid.
        const float row = (coin->getPositionY() - 1160.f) / 40.f;  // 0 for the first line laid
        const float column = (coin->getPositionX() - 20.f) / 40.f;
        ASSERT_EQ(row, std::floor(row));
        ASSERT_EQ(column, std::floor(column));
        ASSERT_GE(row, 0.f);
        ASSERT_LT(row, static_cast<float>(n));
        // The pattern is laid bottom line first, so row 0 on screen belongs to the last pattern
        // line, n - 1.
        laid[n - 1 - static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = true;
    }
    // Comparing whole grids catches both a missing coin and an extra one.
    for (std::size_t line = 0; line < n; ++line)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(laid[line][static_cast<std::size_t>(c)], pattern[line]->columns[c]);

    // Speed lines show while the flight lasts.
    layer->updateLayer(0.f);
    engine::Node* lines = layer->getNode(WORLD_EFFECT)->getChildByTag(GameTiledLayer::kSpeedLineTag);
    EXPECT_TRUE(lines->isVisible());
    // Ending the flight by hand and updating with a zero time step shows that the lines follow
    // feverTime and not elapsed time.
    layer->player->feverTime = 0.f;
    layer->updateLayer(0.f);
    EXPECT_FALSE(lines->isVisible());
}

}  // namespace
}  // namespace world

namespace world {
namespace {

TEST_F(FlowTest, AWorldThatIsGoneNoLongerHandlesGameEvents) {
    startRun();
    layer->removeFromParentAndCleanup(true);
    // Keeps the fixture's TearDown from removing the layer a second time.
    layer = nullptr;
    // Drains references the pool may still hold, so the layer is destroyed before the listener
    // count is read and the events are sent.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(KZGameEventDispatcher::getInstance()->listenerCount(GameEvents::GAME_READY),
              1u);                 // the recorder
    send(GameEvents::GAME_READY);  // would reach a deleted layer if it had stayed registered
    send(GameEvents::GAME_DISPOSE_MAP);
}

// With the cache empty, a request for a chunk must leave the map pointer, row count and tiles as
// they were, and the next request after a reload must work normally.
TEST_F(ChunkTestMissingMaps, AMissingChunkMapLaysNothingInsteadOfFailing) {
    startRun();
    const int rows = layer->laidRows;
    const std::size_t tiles = layer->tiles.size();
    TiledManager::getInstance()->removeAllMapInfo();
    // With no current map, the handler has to look for a new one, which is the lookup that finds
    // nothing here.
    layer->currentMap = nullptr;
    layer->disposeMapHandler(nullptr);
    EXPECT_EQ(layer->currentMap, nullptr);
    EXPECT_EQ(layer->laidRows, rows);
    EXPECT_EQ(layer->tiles.size(), tiles);
    reloadMaps();
    layer->disposeMapHandler(nullptr);  // maps back: the next request lays rows again
    // A successful request lays ten rows.
    EXPECT_EQ(layer->laidRows, rows + 10);
}

}  // namespace
}  // namespace world
