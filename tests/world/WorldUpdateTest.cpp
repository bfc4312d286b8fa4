// The world's frame step: landings, wrap, magnet and pick-ups, monster contacts, the camera and
// row requests, the meter and tint, and the banner clock.
#include <cmath>

#include "WorldFixture.h"
#include "engine/render/null/NullRenderer.h"

namespace world {
namespace {

class UpdateTest : public WorldTest {
protected:
    // The base class must run first: it creates the layer and the recorder used here. The run is
    // started before the world is emptied, so the actors it lays are taken away too.
    void SetUp() override {
        WorldTest::SetUp();
        startRun();
        // An empty world around the player: no floor, no chunk actors.
        for (TileNode* t : std::vector<TileNode*>(layer->tiles)) t->removeFromParent();
        // Loops over a copy of the list, so the loop stays valid even if removing a node changes
        // the layer's own list.
        for (MonsterNode* m : std::vector<MonsterNode*>(layer->monsters)) m->removeFromParent();
        for (ItemNode* i : std::vector<ItemNode*>(layer->items)) i->removeFromParent();
        // The lists hold plain pointers, so they are emptied together with the nodes; otherwise
        // the next step would visit removed actors.
        layer->tiles.clear(), layer->monsters.clear(), layer->items.clear();
        player()->actionJump();  // off the floor
        // Starting the run has itself been recorded, so the tests count from an empty list.
        recorder->events.clear();
    }

    PlayerNode* player() { return layer->player; }

    // The position is the middle of the monster's bottom edge, so its top lies at y plus its
    // height.
    MonsterNode* addMonster(engine::Vec2 centreBottom, _enMonsterType type) {
        return layer->spawnMonster(centreBottom, type, nullptr);
    }
};

// The path is tested from 3 px above where it began: a start at 246 counts as 249, above the edge
// at 248, and lands, while 244 counts as 247 and does not.
TEST_F(UpdateTest, LandingNeedsADownwardPathCrossingTheTopEdge) {
    struct Case {
        const char* name;
        engine::Vec2 prev, pos;
        bool lands;
    };
    // Platform top edge at y = 248 from x = 100 to 356.
    const Case cases[] = {
        {"falling through the edge", {200, 260}, {200, 240}, true},
        {"right foot only over the edge", {60, 260}, {60, 240}, true},
        {"start just below the edge, path begins 3 px higher", {200, 246}, {200, 230}, true},
        {"start 4 px below the edge", {200, 244}, {200, 230}, false},
        {"moving up through the edge", {200, 240}, {200, 260}, false},
        {"sideways along the edge", {150, 248}, {250, 248}, false},
        {"beside the platform", {400, 260}, {400, 240}, false},
    };
    for (const Case& c : cases) {
        // A new platform for each case, because hitState would carry over from an earlier landing.
        TileNode* tile = addTile<TileNode>({100, 200}, 256);
        placePlayer(c.prev, c.pos);
        // Set to falling even for the rising and sideways cases, so the outcome has to come from
        // the two positions and not from the speed.
        player()->velocity.y = -100.f;
        layer->updateProcess(1.f / 60.f);
        EXPECT_EQ(tile->hitState == 1, c.lands) << c.name;
        // An exact comparison: the bounce speed must still be untouched at the end of the step
        // that set it.
        EXPECT_EQ(player()->velocity.y == PlayerNode::kJumpSpeed, c.lands) << c.name;
        layer->tiles.clear();
        tile->removeFromParent();
    }
}

// The platforms span x = 100 to 356 and 150 to 278 with the same top edge, and the player comes
// down on both. The first bounce turns the speed upward, which must not keep the second platform
// from being hit in the same step.
TEST_F(UpdateTest, FallingOntoTwoOverlappingPlatformsBouncesOffBoth) {
    TileNode* a = addTile<TileNode>({100, 200}, 256);
    TileNode* b = addTile<TileNode>({150, 200}, 128, TILE_ROCK_128);
    placePlayer({200, 260}, {200, 240});
    player()->velocity.y = -300.f;
    layer->updateProcess(1.f / 60.f);
    EXPECT_EQ(a->hitState, 1);
    EXPECT_EQ(b->hitState, 1);
    EXPECT_EQ(player()->velocity.y, PlayerNode::kJumpSpeed);
}

// The limits themselves are still on the screen: -50 and 640 stay, and half a pixel beyond either
// one moves the player to the opposite limit. At -50 the 50 px wide player is just out of sight.
TEST_F(UpdateTest, LeavingTheScreenWrapsToTheOtherSide) {
    struct Case {
        float x, expected;
    };
    for (const Case& c : {Case{-50.5f, 640.f}, Case{-50.f, -50.f}, Case{640.f, 640.f}, Case{640.5f, -50.f}}) {
        placePlayer({c.x, 300}, {c.x, 300});
        layer->updateProcess(1.f / 60.f);
        EXPECT_EQ(player()->getPositionX(), c.expected) << c.x;
        // The previous position has to move along, or the next step would see a path across the
        // whole screen and could land on platforms in between.
        EXPECT_EQ(player()->previousPosition.x, c.expected) << c.x;
    }
}

TEST_F(UpdateTest, MagnetPullsCoinsWithinReachAtTheFlightSpeedOfTheGap) {
    // Player centre at (345, 345); coins 40 wide (half 20) with centres on the line y = 345.
    struct Case {
        const char* name;
        float gap;  // centre distance, coin to the right of the player
        bool flying;
        float speed;  // 0: not pulled
    };
    // The reach is 450 px plus half the coin, 470, and the limit itself is outside. In flight the
    // speed falls evenly with the gap, from 2500 at 0 to 1000 at 450, so 225 px gives 2500 - 750 =
    // 1750. On foot it is 700 at any gap tried here.
    const Case cases[] = {
        {"exactly at the reach", 470.f, false, 0.f},    {"just inside the reach", 469.f, false, 700.f},
        {"walking pace far away", 300.f, false, 700.f}, {"flight at 450 px", 450.f, true, 1000.f},
        {"flight at 225 px", 225.f, true, 1750.f},
    };
    const float dt = 0.01f;
    for (const Case& c : cases) {
        placePlayer({320, 300}, {320, 300});
        player()->magnetTime = 5.f;
        player()->springTime = c.flying ? 1.f : 0.f;
        // Positions are lower left corners, so half the coin's 40 px is taken off the wanted
        // centre: a gap of 300 puts the coin at x = 625.
        ItemNode* coin = addItem({345.f + c.gap - 20.f, 325.f});
        const float before = coin->getPositionX();
        layer->updateProcess(dt);
        // The coin moves left towards the player, so the distance is before minus after; 700 px/s
        // over 0.01 s makes 7 px.
        EXPECT_NEAR(before - coin->getPositionX(), c.speed * dt, 1e-3f) << c.name;
        EXPECT_FALSE(coin->isCollected) << c.name;
        layer->items.clear();
        coin->removeFromParent();
    }
    // Centres that coincide: pulled along +x at 2500 px/s during flight, and picked up.
    player()->springTime = 1.f;
    // The centre is at (345, 345), exactly the player's, so there is no direction to pull in and
    // the step has to choose one without dividing by zero. The coin moves 25 px and is still
    // picked up in the same step.
    ItemNode* coin = addItem({325.f, 325.f});
    layer->updateProcess(dt);
    EXPECT_NEAR(coin->getPositionX() - 325.f, 2500.f * dt, 1e-3f);
    EXPECT_TRUE(coin->isCollected);
    EXPECT_EQ(gameData()->runCoins, 1);
}

// The second item is a coin well above the player. It must stay in the list untouched, which shows
// that just the collected one is removed.
TEST_F(UpdateTest, CollectedItemsAreAppliedOnceAndRemovedWhenTheirSparkleEnds) {
    placePlayer({320, 300}, {320, 300});
    ItemNode* shield = addItem({330.f, 330.f}, ITEM_SHIELD);
    ItemNode* far = addItem({330.f, 600.f});
    layer->updateProcess(0.01f);
    EXPECT_TRUE(shield->isCollected);
    EXPECT_GT(player()->shieldTime, 0.f);
    EXPECT_EQ(gameData()->runCoins, 0);
    const float shieldTime = player()->shieldTime;
    // Keeps the shield alive after the layer lets go of it, so its parent can be checked below;
    // released at the end of the test.
    shield->retain();
    // Ends when the shield leaves the front of the list, or after 60 frames if it does not.
    for (int i = 0; i < 60 && !layer->items.empty() && layer->items[0] == shield; ++i) {
        // Puts the player back on the shield before each frame, so a second pick-up would happen
        // if collected items were not skipped.
        placePlayer({320, 300}, {320, 300});
        layer->updateLayer(1.f / 60.f);
    }
    EXPECT_EQ(layer->items, std::vector<ItemNode*>{far});
    EXPECT_EQ(shield->getParent(), nullptr);
    // The time left may only run down; applying the shield again would have raised it.
    EXPECT_LE(player()->shieldTime, shieldTime);  // not picked up a second time
    shield->release();
}

TEST_F(UpdateTest, AShieldPickedUpAgainIsDrawnFromItsFirstPictureAtFullSizeInThePickupFrame) {
    const auto shield = [](int n) {
        return "test/effect/img_ingame_velt_shild_" + std::to_string(n) + ".png";
    };
    // Looks up what the renderer drew with the given picture, so the checks see the screen and not
    // the player's state.
    const auto drawn = [&](int n) { return game.engine().renderer().itemsWithTexture(shield(n)); };
    // The world step comes before the engine frame, so what is drawn already includes a pick-up
    // made in this frame.
    const auto frame = [&] {
        placePlayer({320, 300}, {320, 300});
        step();
        game.runFrames(1);  // drawn as the screen shows it
    };
    addItem({330.f, 330.f}, ITEM_SHIELD);
    frame();
    ASSERT_EQ(drawn(1).size(), 1u);
    // The size on first showing is kept to compare with the second shield, which must not inherit
    // the shrunken scale.
    const float fullWidth = drawn(1)[0].bounds.size.width;
    // This shield runs out just after a quarter of a second, on its third picture, shrunk to nothing.
    player()->shieldTime = 0.24f;
    // 14 frames of 1/60 s take 0.233 s, just short of the 0.24 s left, so the third picture is
    // still drawn. One more frame makes 0.25 s and the shield is gone.
    for (int i = 0; i < 14; ++i) frame();
    ASSERT_EQ(drawn(3).size(), 1u);
    frame();
    EXPECT_EQ(player()->getChildByTag(PlayerNode::kShieldTag), nullptr);

    addItem({330.f, 330.f}, ITEM_SHIELD);
    frame();
    ASSERT_EQ(drawn(1).size(), 1u) << "the first picture, not the one the last shield ended on";
    EXPECT_TRUE(drawn(3).empty());
    EXPECT_FLOAT_EQ(drawn(1)[0].bounds.size.width, fullWidth);
}

// Runs the kinds of protection alone and combined. The rows set their order: fever passes through
// even with a shield, a shield kills even in spring flight, and spring flight alone touches
// nothing.
TEST_F(UpdateTest, MonsterContactsByProtection) {
    struct Case {
        const char* name;
        _enMonsterType type;
        float shield, spring, fever, grace;
        bool fromAbove;
        bool monsterDies, playerDies, bounces;
    };
    const Case cases[] = {
        {"shield kills without a bounce", MONSTER_BIST, 5, 0, 0, 0, false, true, false, false},
        {"shield kills an energy ball", MONSTER_BALL, 5, 0, 0, 0, false, true, false, false},
        {"stomp from above bounces", MONSTER_SLIME, 0, 0, 0, 0, true, true, false, true},
        {"an energy ball is never stomped", MONSTER_BALL, 0, 0, 0, 0, true, false, true, false},
        {"side contact kills the player", MONSTER_BIST, 0, 0, 0, 0, false, false, true, false},
        {"grace protects", MONSTER_BIST, 0, 0, 0, 1, false, false, false, false},
        {"spring flight passes through", MONSTER_BIST, 0, 1, 0, 0, false, false, false, false},
        {"spring flight with a shield kills", MONSTER_BIST, 5, 1, 0, 0, false, true, false, false},
        {"fever passes through", MONSTER_BALL, 5, 0, 3, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        // An earlier row may have killed the player, and that state would carry over.
        player()->isDying = false;
        MonsterNode* monster = addMonster({345.f, 300.f}, c.type);
        // Gives the monster no movement of its own, so the player's path alone decides whether
        // this is a stomp.
        monster->previousPosition = monster->getPosition();
        // A stomp goes from 5 px above this edge to 5 px below it. In the other rows the player
        // stands still at y = 290, overlapping the monster without crossing its top.
        const float top = 300.f + monster->getContentSize().height;
        if (c.fromAbove)
            placePlayer({320, top + 5.f}, {320, top - 5.f});
        else
            placePlayer({320, 290}, {320, 290});
        // Falling in every row, so an upward speed afterwards can only come from a bounce.
        player()->velocity.y = -50.f;
        player()->shieldTime = c.shield, player()->springTime = c.spring;
        player()->feverTime = c.fever, player()->graceTime = c.grace;
        // The kill counter runs on through the rows, so each row checks the difference.
        const int kills = gameData()->monsterKills;
        layer->updateProcess(1.f / 60.f);
        EXPECT_EQ(monster->isKilled, c.monsterDies) << c.name;
        EXPECT_EQ(gameData()->monsterKills - kills, c.monsterDies ? 1 : 0) << c.name;
        EXPECT_EQ(player()->isDying, c.playerDies) << c.name;
        // The speed is compared only for a player who survives, since dying may set a speed of its
        // own.
        if (!c.playerDies) {
            EXPECT_EQ(player()->velocity.y == PlayerNode::kJumpSpeed, c.bounces) << c.name;
        }
        layer->monsters.clear();
        monster->removeFromParent();
    }
}

// Goes through the camera's two phases in order, and each step builds on the scrollHeight left by
// the one before.
TEST_F(UpdateTest, CameraFollowsUpToMidScreenThenHoldsThePlayerAndMovesTheWorld) {
    TileNode* tile = addTile<TileNode>({0, 900}, 256);
    ItemNode* coin = addItem({100, 700});
    engine::Node* backdrop = layer->getNode(WORLD_BACKGROUND)->getChildren()[0];
    const float backdropY = backdrop->getPositionY();

    placePlayer({320, 400}, {320, 450});
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->scrollHeight, 450.0);
    EXPECT_EQ(player()->getPositionY(), 450.f);
    placePlayer({320, 450}, {320, 440});  // falling back: the highest point stays
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->scrollHeight, 450.0);
    // The height before this step, 450, was still below mid-screen, so it simply takes the
    // player's y. Nothing is shifted, even though 500 is past 480.
    placePlayer({320, 450}, {320, 500});
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->scrollHeight, 500.0);  // followed past 480 without moving anything
    EXPECT_EQ(tile->getPositionY(), 900.f);
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_MAP), 0);

    layer->laidRows = 30;  // 1200 - 960 < 520: rows are wanted
    placePlayer({320, 480}, {320, 500});
    // The height had already reached mid-screen, so the 20 px above 480 are added to it, 500 + 20
    // = 520, and the player is set back to 480. Tiles and items move down by the same 20 px, the
    // backdrop by a tenth of that.
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->scrollHeight, 520.0);
    EXPECT_EQ(player()->getPositionY(), 480.f);
    EXPECT_EQ(tile->getPositionY(), 880.f);
    EXPECT_EQ(coin->getPositionY(), 680.f);
    EXPECT_FLOAT_EQ(backdrop->getPositionY(), backdropY - 2.f);
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_MAP), 1);

    // Falling back never asks for rows.
    recorder->events.clear();
    // Nine falling steps from 470 down to 310. Rows are still short at this point, so it is the
    // missing climb that keeps requests away.
    for (float y = 470.f; y > 300.f; y -= 20.f) {
        placePlayer({320, y + 20.f}, {320, y});
        layer->updateProcess(0.01f);
    }
    EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_MAP), 0);
}

// Rows are requested when the laid height less the distance is below the climb. Normally that
// distance is 960: 1920 - 960 = 960 is below 1001, but 2000 - 960 = 1040 is not. In fever it is
// 480: 1480 - 480 = 1000 asks, 1520 - 480 = 1040 does not.
TEST_F(UpdateTest, RowRequestsComeAtTheScreenDistanceAndDuringFeverAtHalfOfIt) {
    struct Case {
        float feverTime;
        int laidRows;
        int mapRequests, feverRequests;
    };
    // scrollHeight becomes 1001: 37 rows end 1480 px up, 38 rows 1520, 48 rows 1920, 50 rows 2000.
    for (const Case& c :
         {Case{3.f, 37, 0, 1}, Case{3.f, 38, 0, 0}, Case{0.f, 48, 1, 0}, Case{0.f, 50, 0, 0}}) {
        recorder->events.clear();
        // Set again for each row, because the step below raises it.
        layer->scrollHeight = 1000.0;
        layer->laidRows = c.laidRows;
        player()->feverTime = c.feverTime;
        // Only the part above mid-screen counts, 481 - 480 = 1, not the 11 px moved.
        placePlayer({320, 470}, {320, 481});
        layer->updateProcess(0.01f);
        EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_MAP), c.mapRequests) << c.laidRows;
        // Both kinds are counted in every row, so a request of the wrong kind is noticed as well.
        EXPECT_EQ(recorder->count(GameEvents::GAME_DISPOSE_FEVER_MAP), c.feverRequests) << c.laidRows;
    }
}

// A meter is 40 px of climb, rounded down: 39 gives 0 and 40 gives 1. The tint blends between
// neighbouring colours over 1000 meters and drops fractions, so at 500 the green is (177 + 122) /
// 2 = 149.5, stored as 149. From 3000 on, the last colour stays.
TEST_F(UpdateTest, MeterFollowsTheClimbAndTheTintItsTable) {
    placePlayer({320, 30}, {320, 39});
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->travelMeter, 0u);
    placePlayer({320, 39}, {320, 40});
    layer->updateProcess(0.01f);
    EXPECT_EQ(layer->travelMeter, 1u);
    EXPECT_EQ(gameData()->travelMeter, 1u);

    struct Case {
        unsigned meter;
        engine::Color3B colour;
    };
    // c0 (90, 177, 255) c1 (38, 122, 201) c2 (12, 86, 154) c3 (2, 55, 104)
    for (const Case& c : {Case{0, {90, 177, 255}}, Case{999, {38, 122, 201}}, Case{500, {64, 149, 228}},
                          Case{1000, {38, 122, 201}}, Case{2999, {2, 55, 104}}, Case{3000, {2, 55, 104}},
                          Case{90000, {2, 55, 104}}}) {
        // The meter is written directly, which lets the table be checked without climbing.
        layer->travelMeter = c.meter;
        layer->updateBGColor();
        EXPECT_EQ(layer->getChildByTag(GameTiledLayer::kBackgroundColorTag)->getColor(), c.colour) << c.meter;
    }
}

TEST_F(UpdateTest, BannerEveryTwentySecondsOfUnpausedPlay) {
    const std::string banner = "AD_ShowBanner";
    layer->destoryAll();  // the banner clock runs with or without a run
    // 79 steps of 0.25 s make 19.75 s, one step short of the banner. Quarters add up exactly in a
    // float, so the limit is met on the 80th step.
    for (int i = 0; i < 79; ++i) step(0.25f);
    EXPECT_EQ(game.host().count(banner), 0);
    AppManager::getInstance()->paused = true;
    // 50 seconds of paused steps, more than twice the interval, so any counting would show.
    for (int i = 0; i < 200; ++i) step(0.25f);  // paused time does not count
    EXPECT_EQ(game.host().count(banner), 0);
    AppManager::getInstance()->paused = false;
    // Set just before the step that shows the banner, to check that the same step also refreshes
    // the tint without a run.
    layer->travelMeter = 1000;
    step(0.25f);
    EXPECT_EQ(game.host().count(banner), 1);
    EXPECT_EQ(layer->getChildByTag(GameTiledLayer::kBackgroundColorTag)->getColor(),
              engine::Color3B(38, 122, 201));
    // The clock starts again from the full interval, so a missing reset cannot bring a banner on
    // every following step.
    EXPECT_EQ(layer->bannerTime, 20.f);
}

TEST_F(UpdateTest, SpawnTimersCountOnlyPastTheirMetersAndStopAtZero) {
    struct Case {
        unsigned meter;
        bool bist, ball, spring;
    };
    // A timer starts counting one meter past its limit: springs stand still at 250 and run at 251.
    // Slime and fever timers run in every row, whatever the meter.
    for (const Case& c : {Case{250, false, false, false}, Case{251, false, false, true},
                          Case{501, true, false, true}, Case{2001, true, true, true}}) {
        player()->setMotionEntry("run", true);  // stands still while its timers are counted
        // The second step of each row leaves timers at zero, so they are wound up again for the
        // next one.
        for (float* t : {&layer->monsterBistTime, &layer->monsterSlimeTime, &layer->monsterBallTime,
                         &layer->springSpawnTime, &layer->shieldSpawnTime, &layer->magnetSpawnTime,
                         &layer->feverSpawnTime})
            *t = 1.f;
        layer->travelMeter = c.meter;
        // Quarter steps are exact in a float, so 1 - 0.25 can be compared for equality with 0.75.
        layer->updateChildNode(0.25f);
        EXPECT_EQ(layer->monsterBistTime, c.bist ? 0.75f : 1.f) << c.meter;
        EXPECT_EQ(layer->monsterBallTime, c.ball ? 0.75f : 1.f) << c.meter;
        EXPECT_EQ(layer->springSpawnTime, c.spring ? 0.75f : 1.f) << c.meter;
        EXPECT_EQ(layer->monsterSlimeTime, 0.75f);
        // Longer than the 0.75 s left, so a timer that was not held at zero would read -1.25.
        layer->updateChildNode(2.f);
        EXPECT_EQ(layer->monsterSlimeTime, 0.f);
        EXPECT_EQ(layer->feverSpawnTime, 0.f);
    }
}

}  // namespace
}  // namespace world
