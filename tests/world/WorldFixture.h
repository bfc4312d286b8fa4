// Shared fixture for the world tests: the game started headless, the world layer added to the
// running scene through the layer manager and stepped as the game scene steps it, seeded
// randomness, a recorder of game events, and small chunk maps built from TMX text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "KZEngine/RandomSeed.h"
#include "KZEngine/Tiled/TiledXMLParser.h"
#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZEvent.h"
#include "app/KZGameEventDispatcher.h"
#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileMoveNode.h"
#include "game/TileNode.h"
#include "tests/support/GameHarness.h"
#include "tests/support/Harness.h"

namespace world {

/// Records (name, integer payload) of the world-related events sent while it is registered.
class EventRecorder : public engine::Ref {
public:
    EventRecorder() {
        for (const char* name : {GameEvents::GAME_DISPOSE_MAP, GameEvents::GAME_DISPOSE_FEVER_MAP,
                                 GameEvents::GAME_DISPLAY_UPDATE, GameEvents::GAME_DISPLAY_RESET,
                                 GameEvents::GAME_READY, GameEvents::GAME_FEVER_START})
            KZGameEventDispatcher::getInstance()->addEventListener(name, this, &EventRecorder::onEvent);
    }
    ~EventRecorder() override {
        if (auto* d = KZGameEventDispatcher::getInstanceIfExists()) d->removeEventListener(this);
    }
    void onEvent(KZEvent* event) { events.emplace_back(event->getName(), event->getIntData()); }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }

    std::vector<std::pair<std::string, int>> events;
};

/// One map object in y-up terms, with its properties as TMX property elements.
struct MapObject {
    float x, y, width, height;
    std::string properties;  // e.g. "special=1 prob=1"
};

/// What one layout added to the world.
struct Placed {
    std::vector<TileNode*> tiles;
    std::vector<MonsterNode*> monsters;
    std::vector<ItemNode*> items;
};

class WorldTest : public ::testing::Test {
protected:
    /// Whether the saved tutorial counts as seen when the world is built.
    virtual bool tutorialSeenAtStart() const { return true; }

    void SetUp() override {
        kzSeedRandomSources(1234);
        game.runFrames(1);  // the logo scene becomes the running scene
        ASSERT_NE(game.runningScene(), nullptr);
        userData()->setTutorial(tutorialSeenAtStart());
        AppManager::getInstance()->paused = false;
        layer = static_cast<GameTiledLayer*>(
            LayerManager::getInstance()->loadLayer(game.runningScene(), LayerController::LAYER_GAME_TILED));
        ASSERT_NE(layer, nullptr);
        recorder = new EventRecorder();
        game.host().clear();
    }

    void TearDown() override {
        recorder->release();
        for (TiledMapInfo* map : maps) map->release();
        if (layer) layer->removeFromParentAndCleanup(true);
        engine::AutoreleasePool::getInstance()->clear();
        AppManager::getInstance()->paused = false;
        kzResetRandomSources();
    }

    AppData* appData() { return game.appData(); }
    UserData* userData() { return game.userData(); }
    GameData* gameData() { return game.gameData(); }
    static void send(const char* name) {
        KZGameEventDispatcher::getInstance()->dispatchEvent(new KZEvent(name, nullptr));
    }
    void startRun() { send(GameEvents::GAME_READY); }

    /// One frame as the game scene runs it: the world step unless the run is paused.
    void step(float dt = 1.f / 60.f) {
        if (!AppManager::getInstance()->paused) layer->updateLayer(dt);
    }

    /// A touch anywhere on the screen.
    void touch() { game.engine().tap(engine::Vec2(320.f, 300.f)); }

    /// A chunk map of `rows` 40-pixel rows holding the objects (positions y up, as the game reads them).
    TiledMapInfo* makeMap(int rows, const std::vector<MapObject>& objects) {
        std::string xml =
            "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"orthogonal\" width=\"16\" height=\"" +
            std::to_string(rows) + "\" tilewidth=\"40\" tileheight=\"40\"><objectgroup name=\"g\">";
        for (const MapObject& o : objects) {
            const float tmxY = static_cast<float>(rows) * 40.f - o.y - o.height;
            xml += "<object x=\"" + num(o.x) + "\" y=\"" + num(tmxY) + "\" width=\"" + num(o.width) +
                   "\" height=\"" + num(o.height) + "\"><properties>";
            std::string props = o.properties;
            std::size_t start = 0;
            while (start < props.size()) {
                std::size_t end = props.find(' ', start);
                if (end == std::string::npos) end = props.size();
                const std::string pair = props.substr(start, end - start);
                const std::size_t eq = pair.find('=');
                if (eq != std::string::npos)
                    xml += "<property name=\"" + pair.substr(0, eq) + "\" value=\"" + pair.substr(eq + 1) +
                           "\"/>";
                start = end + 1;
            }
            xml += "</properties></object>";
        }
        xml += "</objectgroup></map>";
        TiledMapInfo* map = TiledMapInfo::createWithXML(xml, "");
        EXPECT_NE(map, nullptr);
        if (map) {
            map->retain();
            maps.push_back(map);
        }
        return map;
    }

    /// Lays the whole of a (tall) map once past the first screen: 10 rows from row 24, so every
    /// object below 400 px is placed with the map's bottom at screen y 960 (no scrolling).
    Placed layOnce(TiledMapInfo* map) {
        const std::size_t t = layer->tiles.size(), m = layer->monsters.size(), i = layer->items.size();
        layer->currentMap = map;
        layer->laidRows = layer->mapStartRow = 24;
        layer->firstChunkLaid = true;
        layer->updateMpaObjectInfo();
        layer->disposeMapHandler(nullptr);
        layer->currentMap = nullptr;
        for (stMapObjectInfo* o : layer->pendingObjects) delete o;
        layer->pendingObjects.clear();
        Placed placed;
        placed.tiles.assign(layer->tiles.begin() + static_cast<long>(t), layer->tiles.end());
        placed.monsters.assign(layer->monsters.begin() + static_cast<long>(m), layer->monsters.end());
        placed.items.assign(layer->items.begin() + static_cast<long>(i), layer->items.end());
        return placed;
    }

    /// Every spawn timer running (none may place its monster or item).
    void holdAllTimers() {
        for (float* timer : {&layer->monsterBistTime, &layer->monsterSlimeTime, &layer->monsterBallTime,
                             &layer->springSpawnTime, &layer->shieldSpawnTime, &layer->magnetSpawnTime,
                             &layer->feverSpawnTime})
            *timer = 3.f;
    }

    /// An actor of type T added the way the world adds it.
    template <typename T>
    T* addTile(engine::Vec2 at, float width, int type = TILE_ROCK_256) {
        auto* tile = new T();
        tile->node();
        tile->autorelease();
        tile->setContentSize(engine::Size(width, kTileHeight));
        tile->setPosition(at);
        layer->getNode(WORLD_TILE)->addChild(tile);
        tile->setTileType(type);
        layer->tiles.push_back(tile);
        return tile;
    }

    ItemNode* addItem(engine::Vec2 at, int type = ITEM_COIN, float size = 40.f) {
        auto* item = new ItemNode();
        item->node();
        item->autorelease();
        item->setContentSize(engine::Size(size, size));
        item->setPosition(at);
        layer->getNode(WORLD_ITEM)->addChild(item);
        item->setItemType(type);
        layer->items.push_back(item);
        return item;
    }

    /// Puts the player at pos having come from prev.
    void placePlayer(engine::Vec2 prev, engine::Vec2 pos) {
        layer->player->previousPosition = prev;
        layer->player->setPosition(pos);
    }

    harness::GameHarness game;
    GameTiledLayer* layer = nullptr;
    EventRecorder* recorder = nullptr;
    std::vector<TiledMapInfo*> maps;

private:
    static std::string num(float v) { return std::to_string(static_cast<int>(v)); }
};

}  // namespace world
