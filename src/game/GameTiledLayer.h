// The world of a run: backdrop, platforms, monsters, items, the player and the tutorial pictures;
// lays the climb out of chunk maps (or fever coin patterns), runs the frame step with its
// collisions and camera, and drives the run's flow from the game events and the input.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "app/BaseLayer.h"
#include "engine/base/Types.h"
#include "game/GameTypes.h"
#include "game/MapObjectInfo.h"

namespace engine {
class Event;
class Touch;
struct Acceleration;
}  // namespace engine
class GameData;
class ItemNode;
class KZEvent;
class MonsterNode;
class PlayerNode;
class SpriteAnimationNode;
class TileNode;
class TiledMapInfo;
class UserData;

/// The world's containers; each one's tag is also its z-order.
enum _enGameTiledLayerTag : int {
    WORLD_BACKGROUND = 0,
    WORLD_EFFECT = 1,
    WORLD_TILE = 2,
    WORLD_MONSTER = 3,
    WORLD_PLAYER = 4,
    WORLD_ITEM = 5,
    WORLD_TUTORIAL = 6,
    WORLD_MASK = 7,
};

class GameTiledLayer : public BaseLayer {
public:
    GameTiledLayer();
    /// Drops the game-event registrations and the pending map objects.
    ~GameTiledLayer() override;
    GameTiledLayer(const GameTiledLayer&) = delete;
    GameTiledLayer& operator=(const GameTiledLayer&) = delete;

    // ---- construction, spawning, containers ----
    /// Builds the backdrop, the containers, the tutorial pictures, the mask and the speed lines,
    /// preloads the chunk maps and registers the event, touch and tilt handlers.
    bool init() override;
    /// Scales to the window again and sizes the mask to the new margins.
    void resetUI() override;
    void onEnter() override;
    void onExit() override;
    /// Nothing: the world is only a container.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint8_t opacity) override;
    /// The container with that tag.
    engine::Node* getNode(_enGameTiledLayerTag tag) const;
    /// Creates the player of the saved character on the floor, unless one exists.
    void spawnPlayer();
    /// Lays the five floor tiles along the bottom edge.
    void spawnGround();
    /// Places a monster centred on point; links it with platform when one is given.
    MonsterNode* spawnMonster(engine::Point point, _enMonsterType type, TileNode* platform);

    /// Spawn timer draws: 1 to 5 s (the fever letter 0.5 to 2 s).
    void resetMonsterSlimeTime();
    void resetMonsterBistTime();
    void resetMonsterBallTime();
    void resetSpringSpawnTime();
    void resetShieldSpawnTime();
    void resetMagnetSpawnTime();
    void resetFeverSpawnTime();

    // ---- map chunks ----
    /// Chance that a "prob" object is placed at the current meter (1 up to 150 m, 0.3 from 500 m).
    float getProbabilityOfObject();
    /// Appends the objects of currentMap to pendingObjects, in map order.
    void updateMpaObjectInfo();
    /// Lays the next rows from the current chunk map, starting new maps as they run out (at most
    /// kMaxMapsPerRequest maps in one request).
    void disposeMapHandler(KZEvent* event);
    /// Nothing.
    void undisposeMapHandler(KZEvent* event);

    // ---- frame step ----
    /// Banner timer, then collisions and camera, then the actors' steps and the speed lines.
    void updateLayer(float dt) override;
    /// Fever trigger, spawn timers, the player's and every actor's step.
    void updateChildNode(float dt);
    /// Landings, wrap, pick-ups, monster contacts, removals, camera, row requests, meter.
    void updateProcess(float dt);
    /// Stores a new meter (also in the game data) and runs the tutorial check.
    void setTravelMeter(unsigned int meter);
    /// Tints the backdrop colour picture for the current meter.
    void updateBGColor();
    /// The single-precision crossing test of a platform's top edge (e1-e2) with a path (s1-s2).
    static bool edgeCrossesPath(const engine::Vec2& e1, const engine::Vec2& e2, const engine::Vec2& s1,
                                const engine::Vec2& s2);

    // ---- run flow and input ----
    /// Starts a run: zeroed counters, timers, tint, floor, player, the first rows, the tutorial.
    void gameReadyHandler(KZEvent* event);
    /// Clears the world and starts a new run, resetting the heads-up display on the way.
    void gameRestartHandler(KZEvent* event);
    /// Counts the continue and revives the player.
    void gameContinuetHandler(KZEvent* event);
    /// Clears the world (back to the title).
    void gameAllDestoryHandler(KZEvent* event);
    /// Removes every actor, the player and its trail, and forgets the chunk map in progress.
    void destoryAll();
    /// Jumps off the floor, or the second jump; hides the tutorial and unfreezes the world.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    /// Sideways speed and facing from the tilt.
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);
    /// Shows the blinking tutorial pictures and freezes the world.
    void showTutorial();

    // ---- fever ----
    /// Starts the fever flight and clears the world above the screen.
    void feverStartHandler(KZEvent* event);
    /// Lays one line of the current fever coin pattern.
    void disposeFeverMapHandler(KZEvent* event);

    /// Tag of the backdrop colour picture (a direct child of the layer).
    static constexpr int kBackgroundColorTag = 8;
    /// Tag of the speed-line effect in WORLD_EFFECT.
    static constexpr int kSpeedLineTag = 0;
    /// Tags of the tutorial pictures in WORLD_TUTORIAL.
    static constexpr int kTutorialBoomTag = 100;
    static constexpr int kTutorialHandTag = 101;
    static constexpr int kTutorialTouchTag = 102;
    /// Number of chunk maps, and how many of them are used up to kEasyMapMeter.
    static constexpr int kMapCount = 30;
    static constexpr int kEasyMapCount = 5;
    static constexpr unsigned kEasyMapMeter = 500;
    /// Row height, meters per row, screen centre height and the banner interval.
    static constexpr float kRowHeight = 40.f;
    static constexpr float kCenterY = 480.f;
    static constexpr float kBannerInterval = 20.f;
    /// Rows that the first layout fills: while laidRows is at most kFirstScreenRows - 1.
    static constexpr int kFirstScreenRows = 24;
    /// First-map objects this low are dropped (the floor is there).
    static constexpr float kFloorObjectLimit = 80.f;
    /// Maps one request for rows may lay from: maps taller than a step never need more than four,
    /// and one-row maps still fill the first screen.
    static constexpr int kMaxMapsPerRequest = kFirstScreenRows + 10;
    /// Sideways speed per g of tilt.
    static constexpr double kTiltSpeed = 1200.0;

    std::list<stMapObjectInfo*> pendingObjects;
    double scrollHeight = 0.0;
    unsigned int travelMeter = 0;
    int laidRows = 0;
    int mapStartRow = 0;
    std::string mapName;
    TiledMapInfo* currentMap = nullptr;
    int rowsPerDispose = 10;
    PlayerNode* player = nullptr;
    bool isClearing = false;
    float monsterBistTime = 0.f;
    float monsterSlimeTime = 0.f;
    float monsterBallTime = 0.f;
    float springSpawnTime = 0.f;
    float shieldSpawnTime = 0.f;
    float magnetSpawnTime = 0.f;
    float feverSpawnTime = 0.f;
    std::vector<MonsterNode*> monsters;
    std::vector<ItemNode*> items;
    std::vector<TileNode*> tiles;
    bool firstChunkLaid = false;
    int feverLineIndex = 0;
    /// Never given another start: at 0 it does not reach 5, so the five-row gap never comes.
    int feverCountdown = 0;
    int feverPatternIndex = 0;
    float bannerTime = kBannerInterval;
    engine::Color3B backgroundColors[4];

private:
    // The speed-line effect (a child of WORLD_EFFECT for the layer's life), kept for the frame step.
    SpriteAnimationNode* speedLines = nullptr;
    // Which chunk maps passed the check when the world was built (index n - 1 for map n).
    bool _mapPlayable[kMapCount] = {};
    // A request for rows is being served; a request made meanwhile (a map ran out) waits for it.
    bool _layingRows = false;
    bool _rowsAskedAgain = false;

    static GameData* gameData();
    static UserData* userData();
    bool tutorialSeen() const;
    // The four black bars around the canvas, sized to reach the window's edges.
    void layoutMask();

    // Checks the chunk maps in the cache, saying in one line why each refused one cannot be laid.
    void checkChunkMaps();
    // Draws the next map (1 to kMapCount) from the first candidates that can be laid, or from all
    // that can when none of those can; 0 when no map can. One lrand48 draw, which picks exactly
    // as lrand48() % candidates + 1 does while every map can be laid.
    int drawMap(int candidates) const;
    // One layout of the current map (starting a new one when there is none).
    void layRows();

    // Places one pending object whose rows have been laid; base is the map's screen bottom.
    void placeObject(const stMapObjectInfo& object, float base);
    void placePlatform(const stMapObjectInfo& object, float base);
    void placeCoinGrid(const stMapObjectInfo& object, float base);
    // The centre item of an "item" coin grid (a coin when no item timer has run out).
    int chooseCentreItem();
    ItemNode* spawnItem(engine::Point position, engine::Size size, int type);
    // Screen y of the row boundary laidRows, as the fever generator measures it.
    float feverRowScreenY() const;

    // Remove one actor from its list and its container with cleanup, unlinking monster and platform.
    void removeTile(TileNode* tile);
    void removeMonster(MonsterNode* monster);
    void removeItem(ItemNode* item);
    void deletePendingObjects();
    void hideTutorial();
};
