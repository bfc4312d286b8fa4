// The autopilot over a world laid out by hand: the floor, one platform above it and a monster,
// played through the real touches and tilt for half a minute. Whatever the monster does, the
// character keeps bouncing and never touches it from the side or from below.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "desktop/InputMapper.h"
#include "desktop/pilot/Autopilot.h"
#include "tests/world/WorldFixture.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kTop = 200.f;  // low enough that the climb never scrolls the world

class PilotOverMonsters : public world::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        startRun();
        holdAllTimers();
        // Only the floor stays of the first layout.
        for (MonsterNode* m : layer->monsters) m->removeFromParentAndCleanup(true);
        layer->monsters.clear();
        for (ItemNode* i : layer->items) i->removeFromParentAndCleanup(true);
        layer->items.clear();
        auto keep = std::partition(layer->tiles.begin(), layer->tiles.end(),
                                   [](TileNode* t) { return t->tileType == TILE_FLOOR; });
        for (auto t = keep; t != layer->tiles.end(); ++t) {
            (*t)->monster = nullptr;
            (*t)->removeFromParentAndCleanup(true);
        }
        layer->tiles.erase(keep, layer->tiles.end());
    }

    // Plays frames as the desktop does: the pilot looks and acts, the tilt is read, the world steps;
    // until the character dies or done() holds. The pilot's record of it.
    desktop::Autopilot::Stats play(int frames, const std::function<bool()>& done) {
        desktop::Autopilot pilot;
        desktop::InputMapper input(engine::Size(640, 960));
        for (int i = 0; i < frames && !layer->player->isDying && !done(); ++i) {
            pilot.update(kFrame, input.tilt());
            input.update(kFrame);
            step(static_cast<float>(kFrame));
        }
        return pilot.stats();
    }
    // Whether the character is still alive after the frames.
    bool survives(int frames) {
        EXPECT_GT(play(frames, [] { return false; }).landings, 20) << "it kept bouncing";
        return !layer->player->isDying;
    }
};

TEST_F(PilotOverMonsters, KeepsClearOfEveryKindOfMonster) {
    const struct {
        const char* name;
        std::function<void()> build;
    } cases[] = {
        {"a slime on a platform over the floor",
         [this] {
             TileNode* rock = addTile<TileNode>({256.f, kTop - kTileHeight}, 128.f, TILE_ROCK_128);
             layer->spawnMonster({320.f, kTop}, MONSTER_SLIME, rock);
         }},
        {"a walker pacing a platform over the floor",
         [this] {
             TileNode* rock = addTile<TileNode>({192.f, kTop - kTileHeight}, 256.f);
             layer->spawnMonster({320.f, kTop}, MONSTER_BIST, rock);
         }},
        {"a slime riding a platform that glides across",
         [this] {
             auto* mover = addTile<TileMoveNode>({0.f, kTop - kTileHeight}, 128.f, TILE_ROCK_128);
             mover->moveStart = {0.f, 0.f};
             mover->moveEnd = {512.f, 0.f};
             layer->spawnMonster({64.f, kTop}, MONSTER_SLIME, mover);
         }},
        {"an energy ball in the air over the floor",
         [this] {
             layer->spawnMonster({320.f, 260.f}, MONSTER_BALL, nullptr);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.build();
        EXPECT_TRUE(survives(1800));
    }
}

}  // namespace

// Where a climb of seed 11 stood still for ever: bouncing on a low rock is safe, and a monster sits
// over every way up (a wandering slime over the rock to the right, an energy ball over the rock to
// the left), so nothing changes while the pilot waits (the world scrolls only above mid-screen); it
// has to take a way up and steer round the monster on the rise.
TEST_F(PilotOverMonsters, PressesOnWhenEveryWayUpHasAMonsterOverIt) {
    for (TileNode* floor : layer->tiles) floor->removeFromParentAndCleanup(true);
    layer->tiles.clear();
    addTile<TileNode>({416.f, -36.f}, 64.f, TILE_ROCK_64);
    addTile<TileNode>({480.f, 332.f}, 64.f, TILE_ROCK_64);
    addTile<TileNode>({64.f, 482.f}, 128.f, TILE_ROCK_128);
    TileNode* ledge = addTile<TileNode>({384.f, 611.f}, 256.f);
    addTile<TileNode>({288.f, 703.f}, 64.f, TILE_ROCK_64);
    MonsterNode* slime = layer->spawnMonster({512.f, 659.f}, MONSTER_SLIME, ledge);
    slime->canWander = true;
    slime->walkOffset = -58.f;
    layer->spawnMonster({128.f, 711.f}, MONSTER_BALL, nullptr);
    layer->scrollHeight = GameTiledLayer::kCenterY;  // climbed far: the meter rises only with a scroll
    placePlayer({426.f, 13.f}, {426.f, 13.f});
    layer->player->actionJump();
    step();

    const unsigned start = layer->travelMeter;
    const desktop::Autopilot::Stats stats = play(3600, [&] { return layer->travelMeter > start + 5; });
    EXPECT_FALSE(layer->player->isDying);
    EXPECT_GT(layer->travelMeter, start + 5)
        << "a minute of bouncing in place: " << stats.landings << " landings";
}
