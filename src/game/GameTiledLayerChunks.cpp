// GameTiledLayer: the chunk generator. Picks chunk maps at random, reads their objects and turns
// them, a few rows at a time, into platforms, monsters, coin grids and items.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KZEngine/ProbSelector.h"
#include "KZEngine/Tiled/TiledManager.h"
#include "KZEngine/Tiled/TiledXMLParser.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "data/GameData.h"
#include "engine/base/Log.h"
#include "game/ChunkMapCheck.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/TileMoveNode.h"
#include "game/TileNode.h"

namespace {

// Platform width weights (R = 0 .. 4, type R + 1) by travel meter; moving platforms use the first.
struct WeightRow {
    // The table rows must stay in ascending order of this value: placePlatform walks the whole
    // table and keeps the last row whose fromMeter has been reached. At 1700 m the rows from 0 to
    // 1500 all match, and the one for 1500 is used.
    unsigned fromMeter;
    float weights[5];
};
const WeightRow kPlatformWeights[] = {
    {0, {0.3f, 0.3f, 0.3f, 0.001f, 0.1f}},    {500, {0.25f, 0.25f, 0.2f, 0.1f, 0.2f}},
    {1000, {0.2f, 0.2f, 0.2f, 0.2f, 0.2f}},   {1500, {0.15f, 0.15f, 0.3f, 0.2f, 0.2f}},
    {2000, {0.1f, 0.15f, 0.3f, 0.25f, 0.2f}}, {3000, {0.1f, 0.15f, 0.25f, 0.25f, 0.25f}},
    {4000, {0.1f, 0.1f, 0.3f, 0.3f, 0.2f}},   {5000, {0.05f, 0.05f, 0.35f, 0.35f, 0.2f}},
};

// How far right a platform of each type sits inside its 256-pixel slot.
float slotShift(int type) {
    // The shift is half of the slot's free width, which centres the platform: (256 - 192) / 2 = 32
    // and (256 - 64) / 2 = 96.
    switch (type) {
        case TILE_ROCK_192:
            return 32.f;
        case TILE_ROCK_128:
        case TILE_ROCK_BREAKING:
            return 64.f;
        case TILE_ROCK_64:
            return 96.f;
        default:
            return 0.f;
    }
}

// Coin grid patterns by draw (cells row * 3 + column, row 0 at the bottom); "item" patterns put
// an item in the centre cell.
struct GridPattern {
    // Cell 4 is the centre (row 1, column 1) and cell 7 the middle of the top row.
    std::vector<int> cells;
    // Set this only on patterns that contain cell 4. Otherwise placeCoinGrid would draw an item
    // and restart its spawn timer, but never place it.
    bool centreItem;
};
// The ten entries match the ten weights drawn in placeCoinGrid, so a new pattern needs a new
// weight there. Entry 0 is empty and doubles as the fallback for a failed draw.
const GridPattern kGridPatterns[10] = {
    {{}, false},
    {{4}, true},
    {{1, 4}, false},
    {{4, 5}, false},
    {{1, 4, 7}, true},
    {{3, 4, 5}, true},
    {{4, 5, 7, 8}, false},
    {{3, 4, 5, 6, 7, 8}, false},
    {{1, 2, 4, 5, 7, 8}, false},
    {{0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
};

// n equal weights of 1 / n.
std::vector<float> evenWeights(std::size_t n) {
    // n must not be 0; both callers return early on an empty list.
    return std::vector<float>(n, 1.f / static_cast<float>(n));
}

}  // namespace

// Chance that an optional object is really placed. It is 1 up to 150 m, then falls by 0.2 per 100
// m and stops at 0.3 from 500 m on. At 400 m, d is 250 and the result is 1 - 0.5 = 0.5.
float GameTiledLayer::getProbabilityOfObject() {
    const float d = static_cast<float>(travelMeter) - 150.f;
    if (d < 0.f) return 1.0f;
    const float p = 1.f - d * 0.2f / 100.f;
    return p <= 0.3f ? 0.3f : p;
}

// Appends one heap record per map object to pendingObjects and clears nothing first. layRows calls
// it once for each map it opens, then deletes each record when its row comes up.
void GameTiledLayer::updateMpaObjectInfo() {
    if (!currentMap) return;
    for (TiledObjectGroup* group : currentMap->objectGroupList)
        for (const engine::Value& value : group->objects)
            pendingObjects.push_back(
                new stMapObjectInfo(readMapObject(value.asValueMap(), currentMap->mapTileSize)));
}

namespace {

std::string chunkMapFile(int n) {
    // Map numbers start at 1, so 3 gives "tiled/ih3.tmx". The buffer holds the longest int with
    // room to spare.
    char name[32];
    std::snprintf(name, sizeof name, "tiled/ih%d.tmx", n);
    return name;
}

}  // namespace

// Fills _mapPlayable, the table drawMap picks from, so it has to run before the first rows are
// requested. A map that fails is logged and left out of the draw; the others stay usable.
void GameTiledLayer::checkChunkMaps() {
    TiledManager* maps = TiledManager::getInstance();
    bool any = false;
    for (int n = 1; n <= kMapCount; ++n) {
        const std::string file = chunkMapFile(n);
        const TiledMapInfo* map = maps->getMapInfo(file);
        const std::string problem = map ? chunkMapProblem(*map) : "it cannot be read";
        // An empty problem text means the map passed. Maps count from 1 and the table from 0,
        // hence n - 1.
        _mapPlayable[n - 1] = problem.empty();
        any = any || problem.empty();
        if (!problem.empty()) engine::warn("map %s refused: %s", file.c_str(), problem.c_str());
    }
    if (!any) engine::warn("no chunk map can be laid: the climb has no platforms");
}

// Draws evenly among the playable maps 1 .. candidates, and widens to all maps if none of those is
// playable. Returns 0 when no map is playable at all. With maps 1 and 3 playable, a random value
// of 7 gives index 7 % 2 = 1, which is map 3. candidates must not exceed kMapCount, the size
// checkChunkMaps fills.
int GameTiledLayer::drawMap(int candidates) const {
    std::vector<int> playable;
    for (int range : {candidates, kMapCount}) {
        for (int n = 1; n <= range; ++n)
            if (_mapPlayable[n - 1]) playable.push_back(n);
        if (!playable.empty()) return playable[static_cast<std::size_t>(lrand48()) % playable.size()];
    }
    return 0;
}

void GameTiledLayer::disposeMapHandler(KZEvent*) {
    // A map that runs out asks for the next one at once, through this same event: that request
    // arrives here while the first is being served, and this loop serves it instead of a deeper
    // call. Maps no taller than a step would chain without end; kMaxMapsPerRequest ends the
    // request, and the next one (the world scrolls on) goes on from there.
    if (_layingRows) {
        // The nested call lays nothing. It leaves this flag for the outer loop, which reads it
        // once layRows has returned.
        _rowsAskedAgain = true;
        return;
    }
    _layingRows = true;
    // Counts finished passes, so layRows runs at most kMaxMapsPerRequest times. With a limit of 3,
    // the test after the third pass is 3 < 3 and the loop ends.
    int maps = 0;
    do {
        _rowsAskedAgain = false;
        layRows();
    } while (_rowsAskedAgain && ++maps < kMaxMapsPerRequest);
    _layingRows = false;
}

// Moves the chunk on by one step: opens a map if none is in progress, raises laidRows, then places
// the pending objects that lie below the new top row. laidRows counts rows over the whole run and
// mapStartRow is the row where this map began, so their difference is the height reached inside
// the map.
void GameTiledLayer::layRows() {
    if (!currentMap) {
        const int n = drawMap(travelMeter <= kEasyMapMeter ? kEasyMapCount : kMapCount);
        // currentMap stays null here, so the next request simply tries the draw again.
        if (n == 0) return;
        mapName = chunkMapFile(n);
        engine::log("@@ tiled : %s", mapName.c_str());
        currentMap = TiledManager::getInstance()->getMapInfo(mapName);
        mapStartRow = laidRows;
        if (!currentMap) return;  // the cache was emptied since the world was built
        updateMpaObjectInfo();
    }

    // base is the screen height of the map's bottom row: its height in the world less what has
    // scrolled past. The world stands still until scrollHeight passes kCenterY, so d is held at 0
    // before that. With mapStartRow 30, 40-pixel tiles and d = 500, base is 1200 - 500 = 700.
    const float tileH = currentMap->mapTileSize.height;
    float d = static_cast<float>(scrollHeight - kCenterY);
    if (d < 0.f) d = 0.f;
    const float base = static_cast<float>(mapStartRow) * tileH - d;

    int step = rowsPerDispose;
    // Fills the first screen in one go. Whatever laidRows is, the step brings the total to
    // kFirstScreenRows + 10; if the map is shorter, the next map starts from the new laidRows and
    // covers the rest.
    if (laidRows <= kFirstScreenRows - 1) step = 10 + kFirstScreenRows - laidRows;
    // Whole rows of the map not laid yet, counted only up to one past the step: that is all the
    // choice below needs, and the count stays an int whatever the map's height.
    const float left = currentMap->mapSizeInTiles.height - static_cast<float>(laidRows - mapStartRow);
    const int rowsLeft = left >= static_cast<float>(step + 1) ? step + 1
                         : left >= 1.f                        ? static_cast<int>(left)
                                                              : 0;
    bool exhausted = false;
    // A map with exactly step rows left also counts as exhausted: its last rows are laid now and
    // the next map is asked for in the same pass.
    if (rowsLeft > step) {
        laidRows += step;
    } else {
        laidRows += rowsLeft;
        exhausted = true;
    }
    // Measured from the bottom of the map, like object->y, so base plays no part in the
    // comparison. 15 rows of 40 pixels give 600: an object at 599 is placed now, one at 600 waits
    // for a later step.
    const float limit = std::trunc(static_cast<float>(laidRows - mapStartRow) * tileH);

    for (auto it = pendingObjects.begin(); it != pendingObjects.end();) {
        stMapObjectInfo* object = *it;
        // In the first pass of a run, objects at or below kFloorObjectLimit are dropped without
        // being placed. gameReadyHandler clears firstChunkLaid, so this holds again after a
        // restart.
        if (!firstChunkLaid && object->y <= kFloorObjectLimit) {
            // discarded below
        } else if (!(object->y < limit)) {
            ++it;
            continue;
        } else {
            placeObject(*object, base);
        }
        // Placed or discarded, the record is done with. placeObject only borrows it, so it is
        // freed after that call, and erase returns the next entry to look at.
        delete object;
        it = pendingObjects.erase(it);
    }
    firstChunkLaid = true;

    if (exhausted) {
        // Cleared before the event goes out, because layRows opens a new map only when currentMap
        // is null.
        currentMap = nullptr;
        KZGameEventDispatcher::getInstance()->dispatchEvent(
            new KZEvent(GameEvents::GAME_DISPOSE_MAP, nullptr));
    }
}

void GameTiledLayer::undisposeMapHandler(KZEvent*) {}

// Objects marked prob must first win a draw. The losing outcome, index 0, has weight 1 - p; it may
// put a ball monster in the object's place if one is due. Objects without the mark go straight to
// the switch.
void GameTiledLayer::placeObject(const stMapObjectInfo& object, float base) {
    if (object.prob) {
        const float p = getProbabilityOfObject();
        engine::log("@@[prob]: %02f", p);
        const int draw = ProbSelector::sel(static_cast<double>(1.f - p), static_cast<double>(p), 0.0);
        if (draw == 0) {
            // updateChildNode counts the spawn timers down and holds them at exactly 0, so an
            // equality test is enough to mean "ready".
            if (monsterBallTime == 0.f) {
                spawnMonster(engine::Point(object.x + object.width / 2.f, object.y + base + object.height),
                             MONSTER_BALL, nullptr);
                resetMonsterBallTime();
            }
            return;
        }
    }
    // 1 is a platform of drawn width, 2 a breaking platform and 3 a coin grid. Other values place
    // nothing.
    switch (object.special) {
        case 1:
        case 2:
            placePlatform(object, base);
            break;
        case 3:
            placeCoinGrid(object, base);
            break;
        default:
            break;
    }
}

// Builds a still or moving platform, settles its type and size, adds it to the world and may put
// one monster on it. The type has to be known first, because size, position and monster choice all
// follow from it.
void GameTiledLayer::placePlatform(const stMapObjectInfo& object, float base) {
    TileNode* tile;
    if (object.rectType == 0) {
        tile = new TileNode();
    } else {
        auto* moving = new TileMoveNode();
        moving->moveStart = object.moveStart;
        moving->moveEnd = object.moveEnd;
        tile = moving;
    }

    int type;
    float x = object.x;
    engine::Size size(object.width, object.height);
    // Breaking platforms keep the size and x given in the map. The others take both from their
    // drawn type, unless that is TILE_NONE.
    if (object.special == 2) {
        type = TILE_ROCK_BREAKING;
    } else {
        const WeightRow* row = &kPlatformWeights[0];
        if (object.rectType == 0)
            for (const WeightRow& candidate : kPlatformWeights)
                if (travelMeter >= candidate.fromMeter) row = &candidate;
        const float* w = row->weights;
        const int r =
            ProbSelector::sel(static_cast<double>(w[0]), static_cast<double>(w[1]), static_cast<double>(w[2]),
                              static_cast<double>(w[3]), static_cast<double>(w[4]), 0.0);
        // The draw is an index from 0 and the types start at 1, so index 0 gives type 1 and index
        // 4 gives type 5.
        type = r + 1;
        if (type != TILE_NONE) {
            size = engine::Size(tileWidth(type), kTileHeight);
            x += slotShift(type);
        }
    }

    tile->node();
    tile->autorelease();
    tile->setContentSize(size);
    tile->setPosition(x, base + object.y);
    // The platform goes into the layer and into tiles, and both are needed: landings and scrolling
    // walk the layer's children, while frame steps and removal walk tiles.
    getNode(WORLD_TILE)->addChild(tile);
    tile->setTileType(type);
    tiles.push_back(tile);

    // Middle of the platform's top edge, where a monster is put.
    const engine::Point top(x + size.width / 2.f, object.y + base + size.height);
    const bool slimeFits =
        type == TILE_ROCK_256 || type == TILE_ROCK_192 || type == TILE_ROCK_128 || type == TILE_ROCK_BREAKING;
    // A platform gets at most one monster, and the slime is tried first. Slimes may also ride
    // moving platforms; the second kind needs a still one of type 256 or 192.
    if (monsterSlimeTime == 0.f && slimeFits) {
        spawnMonster(top, MONSTER_SLIME, tile);
        resetMonsterSlimeTime();
    } else if (monsterBistTime == 0.f && object.rectType == 0 &&
               (type == TILE_ROCK_256 || type == TILE_ROCK_192)) {
        spawnMonster(top, MONSTER_BIST, tile);
        resetMonsterBistTime();
    }
}

// The item kinds whose timers have run out compete with equal chances, and a coin is returned if
// none is ready. Only the winner's timer restarts, so a loser is still ready for the next grid.
int GameTiledLayer::chooseCentreItem() {
    std::vector<int> available;
    if (springSpawnTime == 0.f) available.push_back(ITEM_SPRING);
    if (shieldSpawnTime == 0.f) available.push_back(ITEM_SHIELD);
    if (magnetSpawnTime == 0.f) available.push_back(ITEM_MAGNET);
    if (feverSpawnTime == 0.f) available.push_back(ITEM_LETTER_V);
    if (available.empty()) return ITEM_COIN;

    const int e = ProbSelector::sel(evenWeights(available.size()));
    const int kind = e < 0 ? ITEM_SPRING : available[static_cast<std::size_t>(e)];
    switch (kind) {
        case ITEM_SPRING:
            resetSpringSpawnTime();
            return ITEM_SPRING;
        case ITEM_SHIELD:
            resetShieldSpawnTime();
            return ITEM_SHIELD;
        case ITEM_MAGNET:
            resetMagnetSpawnTime();
            return ITEM_MAGNET;
        default:
            break;
    }
    // All letters share one timer. A letter not collected yet is preferred: with feverLetters 0
    // and 2 set, the draw is between letters 1 and 3. If none is missing, or there is no game
    // data, the result is ITEM_LETTER_V.
    resetFeverSpawnTime();
    std::vector<int> missing;
    if (GameData* game = gameData())
        for (int letter = 0; letter < kFeverLetterCount; ++letter)
            if (!game->feverLetters[letter]) missing.push_back(ITEM_LETTER_V + letter);
    if (missing.empty()) return ITEM_LETTER_V;
    const int m = ProbSelector::sel(evenWeights(missing.size()));
    return m < 0 ? ITEM_LETTER_V : missing[static_cast<std::size_t>(m)];
}

void GameTiledLayer::placeCoinGrid(const stMapObjectInfo& object, float base) {
    const double w = static_cast<double>(0.1f);
    const int p = ProbSelector::sel(w, w, w, w, w, w, w, w, w, w, 0.0);
    const GridPattern& pattern = kGridPatterns[p < 0 ? 0 : p];
    // Chosen once, before the loop, and only for patterns that show it, because chooseCentreItem
    // restarts a spawn timer.
    const int centre = pattern.centreItem ? chooseCentreItem() : ITEM_COIN;
    const engine::Size cell(object.width / 3.f, object.height / 3.f);
    for (int c : pattern.cells) {
        // Cell 7 gives row 2, column 1. For an object 120 wide at x = 100 the item lands at x =
        // 140, two thirds of the way up the object.
        const int row = c / 3;
        const int column = c % 3;
        const engine::Point position(object.x + static_cast<float>(column) * object.width / 3.f,
                                     object.y + static_cast<float>(row) * object.height / 3.f + base);
        spawnItem(position, cell, c == 4 ? centre : ITEM_COIN);
    }
}
