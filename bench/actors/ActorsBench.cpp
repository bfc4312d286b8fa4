// One frame of actor updates for a screen's worth of actors (a player, 25 platforms, 6 monsters,
// 60 items), at one, two and four screens, with the fitted growth against the actor count.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "app/AppManager.h"
#include "data/AppData.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileMoveNode.h"
#include "game/TileNode.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kPlatforms = 25;
constexpr int kMonsters = 6;
constexpr int kItems = 60;
constexpr int kActorsPerScreen = 1 + kPlatforms + kMonsters + kItems;

template <typename T>
T* makeActor(engine::Node* layer, engine::Size size, engine::Vec2 at) {
    T* actor = new T();
    actor->node();
    actor->autorelease();
    actor->setContentSize(size);
    actor->setPosition(at);
    layer->addChild(actor);
    return actor;
}

// The actors of one screen, in the world's layers, updated in the world's order.
struct Screen {
    engine::Node* root = nullptr;
    PlayerNode* player = nullptr;
    std::vector<TileNode*> platforms;
    std::vector<MonsterNode*> monsters;
    std::vector<ItemNode*> items;
    int frame = 0;

    Screen() {
        root = engine::Node::create();
        root->retain();
        engine::Node* platformLayer = engine::Node::create();
        engine::Node* monsterLayer = engine::Node::create();
        engine::Node* itemLayer = engine::Node::create();
        engine::Node* playerLayer = engine::Node::create();
        for (engine::Node* layer : {platformLayer, monsterLayer, itemLayer, playerLayer})
            root->addChild(layer);

        const int types[] = {TILE_ROCK_256, TILE_ROCK_192, TILE_ROCK_128, TILE_ROCK_64};
        for (int i = 0; i < kPlatforms; ++i) {
            const int type = types[i % 4];
            const engine::Vec2 at(40.f * (i % 10), 40.f + 36.f * i);
            TileNode* t;
            if (i % 5 == 4) {
                auto* moving = makeActor<TileMoveNode>(platformLayer, {tileWidth(type), kTileHeight}, at);
                moving->moveEnd = {160.f, 0.f};
                t = moving;
            } else {
                t = makeActor<TileNode>(platformLayer, {tileWidth(type), kTileHeight}, at);
            }
            t->setTileType(type);
            platforms.push_back(t);
        }
        for (int i = 0; i < kMonsters; ++i) {
            const int type = i % 3;
            auto* m = new MonsterNode();
            m->node();
            m->setMonsterType(type);
            m->autorelease();
            m->setContentSize(monsterContentSize(type));
            m->setPosition(100.f + 60.f * i, 500.f);
            monsterLayer->addChild(m);
            if (type != MONSTER_BALL) {
                TileNode* on = platforms[static_cast<std::size_t>(4 * i + 1)];
                m->platform = on;
                on->monster = m;
                m->canWander = true;
            }
            monsters.push_back(m);
        }
        for (int i = 0; i < kItems; ++i) {
            const int type = i % 12 == 11 ? ITEM_SPRING + (i / 12) % 7 : ITEM_COIN;
            ItemNode* item = makeActor<ItemNode>(itemLayer, {13.f, 13.f},
                                                 {20.f + 40.f * (i % 15), 300.f + 40.f * (i / 15)});
            item->setItemType(type);
            items.push_back(item);
        }
        player = new PlayerNode();
        player->node();
        player->setPlayerType(CHARACTER_VELT);
        player->autorelease();
        player->setContentSize({50.f, 90.f});
        player->setPosition(295.f, 300.f);
        playerLayer->addChild(player);
        player->actionJump();
        player->pickUpItem(ITEM_MAGNET);
    }
    ~Screen() { root->release(); }

    void step() {
        player->updateNode(kDt);
        for (TileNode* t : platforms) t->updateNode(kDt);
        for (MonsterNode* m : monsters) m->updateNode(kDt);
        for (ItemNode* i : items) i->updateNode(kDt);
        // Keep the screen in its steady state: the player lands where it started and bounces, one platform a
        // second is landed on, the magnet is renewed before it runs out.
        if (player->velocity.y < 0.f && player->getPositionY() <= 300.f) player->actionJump();
        if (frame % 60 == 0) platforms[static_cast<std::size_t>(frame / 60) % platforms.size()]->setHit(true);
        if (player->magnetTime < 1.f) player->pickUpItem(ITEM_MAGNET);
        ++frame;
    }
};

// The application data the coins take their shared set from, on a scratch settings store, and the
// game's pictures (a missing one would be looked for, and reported, on every frame change).
struct Game {
    std::string dir;
    Game() {
        char pattern[] = "/tmp/icicle-bench-actors-XXXXXX";
        dir = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(dir);
        engine::FileUtils::getInstance()->setSearchRoot(ICICLE_ASSET_DIR);
        auto* data = new AppData();
        data->init();
        AppManager::getInstance()->setAppData(data);
        kzSeedRandomSources(1);
    }
    ~Game() {
        AppManager::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

void BM_ActorFrame(benchmark::State& state) {
    static Game game;
    std::vector<Screen*> screens;
    for (int64_t i = 0; i < state.range(0); ++i) screens.push_back(new Screen());
    engine::AutoreleasePool::getInstance()->clear();
    // Warm up: every picture loaded, every motion past its first frame.
    for (int i = 0; i < 120; ++i)
        for (Screen* s : screens) s->step();

    for (auto _ : state) {
        for (Screen* s : screens) s->step();
        benchmark::ClobberMemory();
    }
    const int64_t actors = state.range(0) * kActorsPerScreen;
    state.SetComplexityN(actors);
    state.counters["actors"] = static_cast<double>(actors);
    state.counters["time_per_actor"] =
        benchmark::Counter(static_cast<double>(actors),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    for (Screen* s : screens) delete s;
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

BENCHMARK(BM_ActorFrame)->Arg(1)->Arg(2)->Arg(4)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
