// GameTiledLayer: construction, the containers, spawning the player, floor and monsters, the
// spawn timers, and removing actors from their lists and containers.
#include "game/GameTiledLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "KZEngine/RandomRange.h"
#include "KZEngine/SpriteAnimationInfo.h"
#include "KZEngine/SpriteAnimationNode.h"
#include "KZEngine/Tiled/TiledManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/platform/Device.h"
#include "engine/scene/Sprite.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"

namespace {

engine::Point centre() {
    return ResolutionUtil::getCenter();
}

engine::Sprite* tutorialPicture(const char* file, engine::Point position, float scale, int tag) {
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setPosition(position);
    picture->setScale(scale);
    picture->setVisible(false);
    picture->setTag(tag);
    return picture;
}

// The mask bars' thickness on frames of the canvas's own shape or close to it.
constexpr float kMaskBarMinimum = 200.f;

engine::Sprite* maskBar(engine::Size size, engine::Vec2 anchor, engine::Point position) {
    engine::Sprite* bar = engine::Sprite::create();
    // No picture file is given, so the bar's size comes from this rectangle alone.
    bar->setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    bar->setColor(engine::Color3B(0, 0, 0));
    // The anchor is the point of the bar that lands on position, so it decides to which side of
    // that point the bar extends.
    bar->setAnchorPoint(anchor);
    bar->setPosition(position);
    return bar;
}

}  // namespace

GameTiledLayer::GameTiledLayer() = default;

GameTiledLayer::~GameTiledLayer() {
    // The dispatcher does not retain its targets: a layer that goes must take its handlers along.
    if (KZGameEventDispatcher* dispatcher = KZGameEventDispatcher::getInstanceIfExists())
        dispatcher->removeEventListener(this);
    // The list holds plain pointers, so objects still waiting to be placed would leak if they were
    // not deleted here.
    deletePendingObjects();
}

void GameTiledLayer::resetUI() {
    BaseLayer::resetUI();
    layoutMask();
}

void GameTiledLayer::layoutMask() {
    // The bars are at least 200 design pixels thick and reach the window's edges however far they
    // lie beyond the canvas (frames taller or wider than it, the scene raised above a banner).
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float scale = ResolutionUtil::getScreenScale(true).x;
    const float banner = ResolutionUtil::getAdHeight();
    const engine::Point rightTop = ResolutionUtil::getRightTop();
    // Half the window in design units less half the canvas is the margin on one side. At scale 1,
    // a 1200 window over a 640 canvas gives 600 - 320 = 280; an 800 window gives 80, raised to the
    // minimum of 200. A scale of 0 skips the division and takes the minimum.
    auto reach = [scale](float windowSpan, float canvasSpan) {
        return scale > 0.f
                   ? std::max(kMaskBarMinimum, std::ceil(windowSpan / (2.f * scale) - canvasSpan / 2.f))
                   : kMaskBarMinimum;
    };
    const float side = reach(window.width, rightTop.x);
    // The banner shifts the scene up by half its height, so the top margin shrinks and the bottom
    // one grows: with scale 1 and a banner of 100, top loses 50 and bottom gains 50 before the
    // minimum applies.
    const float top = reach(window.height - banner, rightTop.y);
    const float bottom = reach(window.height + banner, rightTop.y);
    const float sideHeight = rightTop.y + top + bottom;  // the side bars cover the corners too

    engine::Node* mask = getNode(WORLD_MASK);
    // The bars are rebuilt on each call, so the old ones must go first or they would pile up with
    // every resize.
    mask->removeAllChildren();
    mask->addChild(
        maskBar({side, sideHeight}, {1.f, 1.f}, ResolutionUtil::getLeftTop() + engine::Vec2(0.f, top)));
    mask->addChild(
        maskBar({side, sideHeight}, {0.f, 1.f}, ResolutionUtil::getRightTop() + engine::Vec2(0.f, top)));
    // The top bar stands on the canvas's top edge and the bottom bar hangs from its bottom edge,
    // each exactly as wide as the canvas.
    mask->addChild(maskBar({rightTop.x, top}, {0.f, 0.f}, ResolutionUtil::getLeftTop()));
    mask->addChild(maskBar({rightTop.x, bottom}, {0.f, 1.f}, ResolutionUtil::getLeftBottom()));
}

GameData* GameTiledLayer::gameData() {
    AppData* data = AppData::current();
    // Null while there is no current AppData, so callers must test the result; userData() follows
    // the same rule.
    return data ? data->gameData : nullptr;
}

UserData* GameTiledLayer::userData() {
    AppData* data = AppData::current();
    return data ? data->userData : nullptr;
}

bool GameTiledLayer::tutorialSeen() const {
    UserData* user = userData();
    // Without user data the tutorial counts as seen, so init builds no tutorial pictures.
    return !user || user->tutorial;
}

bool GameTiledLayer::init() {
    BaseLayer::init();

    backgroundColors[0] = engine::Color3B(90, 177, 255);
    backgroundColors[1] = engine::Color3B(38, 122, 201);
    backgroundColors[2] = engine::Color3B(12, 86, 154);
    backgroundColors[3] = engine::Color3B(2, 55, 104);

    engine::Sprite* colour = engine::Sprite::create("test/game_bg.png");
    colour->setPosition(ResolutionUtil::convertPoint(centre()));
    colour->setScale(4.0f);
    colour->setColor(backgroundColors[0]);
    // Tag 8 lies just past the container tags 0 to 7, so a getNode lookup cannot hit this picture.
    addChild(colour, 0, kBackgroundColorTag);
    engine::log("@@[Sound Start]");
    engine::log("@@[Sound End]");

    const engine::Point rightTop = ResolutionUtil::getRightTop();
    // Runs over the enum's values in order, using each as both z-order and tag. A new container
    // must keep the values contiguous and lie between these two ends to be created here.
    for (int i = WORLD_BACKGROUND; i <= WORLD_MASK; ++i) {
        engine::Node* container = engine::Node::create();
        container->setContentSize(engine::Size(rightTop.x, rightTop.y));
        addChild(container, i, i);
        container->setPosition(ResolutionUtil::convertPoint(0.f, 0.f));
    }

    // The pictures exist only when the tutorial was unseen at this point, so a lookup by their
    // tags may find nothing.
    if (!tutorialSeen()) {
        engine::Node* tutorial = getNode(WORLD_TUTORIAL);
        tutorial->addChild(tutorialPicture("test/ui/boom.png", centre() + engine::Vec2(125.f, -125.f), 1.5f,
                                           kTutorialBoomTag));
        tutorial->addChild(tutorialPicture("test/ui/hand_01.png", centre() + engine::Vec2(200.f, -200.f),
                                           1.0f, kTutorialHandTag));
        tutorial->addChild(tutorialPicture("test/ui/title_touch.png", centre() + engine::Vec2(160.f, -50.f),
                                           1.0f, kTutorialTouchTag));
    }

    // Must follow the container loop, because the bars are added to WORLD_MASK.
    layoutMask();

    engine::Node* backdrops = getNode(WORLD_BACKGROUND);
    const char* backdropFiles[3] = {"test/img_bg_velt_1_1.png", "test/img_bg_velt_2_1.png",
                                    "test/img_bg_velt_3_1.png"};
    // Heights above the centre of the canvas: the second picture sits 568 up and the third 1704.
    const float backdropOffsets[3] = {0.f, 568.f, 1136.f + 568.f};
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* backdrop = engine::Sprite::create(backdropFiles[i]);
        backdrop->setPosition(centre().x, centre().y + backdropOffsets[i]);
        backdrops->addChild(backdrop);
    }

    speedLines = new SpriteAnimationNode();
    speedLines->node();
    // From here the reference held by WORLD_EFFECT keeps the node alive; speedLines is only a
    // plain pointer to it.
    speedLines->autorelease();
    speedLines->setContentSize(engine::Size(320.f, 468.f));
    speedLines->setScale(2.0f);
    speedLines->setPosition(centre() - engine::Vec2(320.f, 480.f));
    getNode(WORLD_EFFECT)->addChild(speedLines, 0, kSpeedLineTag);
    auto* speedInfo = new stSpriteAnimationInfo();
    auto* speedMotion = new stAnimationMotionEntry();
    for (int i = 0; i < 6; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, "test/effect/img_ingame_speed_%d.png", i + 1);
        // Six frames of 0.2 s make a cycle of 1.2 s. For i = 2 the file is number 3, shown from
        // 0.4 to 0.6 s.
        speedMotion->addAnimationMotionFrame(new stAnimationMotionFrame(1, file, 0.2f * i, 0.2f * (i + 1)));
    }
    speedInfo->addAnimationMotionEntry("idle", speedMotion);
    speedLines->animationInfo = speedInfo;
    // The layer keeps no pointer to speedInfo and does not delete it; the flag marks it as the
    // node's own.
    speedLines->ownsAnimationInfo = true;
    // The same three settings that EffectNode::setTextureName uses for a looping picture.
    speedLines->remainingPlays = 0;
    speedLines->playLimit = -1;
    speedLines->isPlaying = true;
    // The entry is looked up by name, so "idle" must match the key it was added under, and
    // animationInfo must be set before this call.
    speedLines->setMotionEntry("idle");
    speedLines->setVisible(false);

    TiledManager* maps = TiledManager::getInstance();
    // Map numbers run from 1 to kMapCount, so the files are ih1 to ih30, while _mapPlayable is
    // indexed from 0.
    for (int n = 1; n <= kMapCount; ++n) {
        char file[32];
        std::snprintf(file, sizeof file, "tiled/ih%d.tmx", n);
        maps->readTMX(file);
    }
    // Works on the maps in the cache, so it has to come after the whole loading loop.
    checkChunkMaps();

    KZGameEventDispatcher* events = KZGameEventDispatcher::getInstance();
    // These registrations hold a bare this pointer; the destructor takes them all back with one
    // removeEventListener call.
    events->addEventListener(GameEvents::GAME_READY, this, &GameTiledLayer::gameReadyHandler);
    events->addEventListener(GameEvents::GAME_RESTART, this, &GameTiledLayer::gameRestartHandler);
    events->addEventListener(GameEvents::GAME_CONTINUE, this, &GameTiledLayer::gameContinuetHandler);
    events->addEventListener(GameEvents::GAME_DISPOSE_MAP, this, &GameTiledLayer::disposeMapHandler);
    events->addEventListener(GameEvents::GAME_UNDISPOSE_MAP, this, &GameTiledLayer::undisposeMapHandler);
    events->addEventListener(GameEvents::GAME_FEVER_START, this, &GameTiledLayer::feverStartHandler);
    events->addEventListener(GameEvents::GAME_DISPOSE_FEVER_MAP, this,
                             &GameTiledLayer::disposeFeverMapHandler);
    events->addEventListener(GameEvents::GAME_ALL_DESTORY, this, &GameTiledLayer::gameAllDestoryHandler);

    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesBegan(t, e);
    };
    touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesMoved(t, e);
    };
    touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) {
        onTouchesEnded(t, e);
    };
    input->addEventListenerWithSceneGraphPriority(touches, this);
    // The tilt listener below gets readings only while the device's accelerometer is switched on.
    engine::Device::setAccelerometerEnabled(true);
    auto* tilt = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* a, engine::Event* e) { onAcceleration(a, e); });
    input->addEventListenerWithSceneGraphPriority(tilt, this);
    return true;
}

void GameTiledLayer::onEnter() {
    BaseLayer::onEnter();
}

void GameTiledLayer::onExit() {
    BaseLayer::onExit();
}

void GameTiledLayer::draw(engine::Renderer*, const engine::AffineTransform&, uint8_t) {}

engine::Node* GameTiledLayer::getNode(_enGameTiledLayerTag tag) const {
    return getChildByTag(tag);
}

void GameTiledLayer::spawnPlayer() {
    // A player already in the world is kept, so a second call changes nothing.
    if (player) return;
    auto* node = new PlayerNode();
    node->node();
    UserData* user = userData();
    // Without user data the player falls back to CHARACTER_VELT.
    node->setPlayerType(user ? user->character : CHARACTER_VELT);
    node->autorelease();
    node->setContentSize(engine::Size(50.f, 90.f));
    node->setPosition(centre().x, ResolutionUtil::getBottom() + 40.f);
    engine::Node* layer = getNode(WORLD_PLAYER);
    layer->addChild(node);
    // The count already includes the player just added; the extra room lets its trails join
    // without the child list growing in mid-run.
    layer->reserveChildren(layer->getChildrenCount() +
                           node->trailCapacity());  // its trails come and go there
    player = node;
}

void GameTiledLayer::spawnGround() {
    const float width = tileWidth(TILE_FLOOR);
    for (int i = 0; i < 5; ++i) {
        auto* tile = new TileNode();
        tile->node();
        tile->autorelease();
        tile->setContentSize(engine::Size(width, kTileHeight));
        // Tiles stand edge to edge: with a width of 130 they start 0, 130, 260, 390 and 520 right
        // of the left edge.
        tile->setPosition(ResolutionUtil::getLeft() + width * static_cast<float>(i),
                          ResolutionUtil::getBottom());
        tile->setTileType(TILE_FLOOR);
        getNode(WORLD_TILE)->addChild(tile);
        // A tile is held both by its container and by this list; removeTile takes it out of both,
        // and any other way of removing one must do the same.
        tiles.push_back(tile);
    }
}

MonsterNode* GameTiledLayer::spawnMonster(engine::Point point, _enMonsterType type, TileNode* platform) {
    auto* monster = new MonsterNode();
    monster->node();
    monster->setMonsterType(type);
    monster->autorelease();
    const engine::Size size = monsterContentSize(type);
    monster->setContentSize(size);
    // Strictly above 2500: a slime spawned at meter 2500 exactly does not get the flag, and one
    // already placed is not changed later.
    if (type == MONSTER_SLIME && travelMeter > 2500) monster->canWander = true;
    // Shifts left by half the width to centre the monster: 80 wide at x 300 is placed at 260. The
    // y is kept, so point gives its height unshifted.
    monster->setPosition(point + engine::Vec2(-size.width / 2.f, 0.f));
    getNode(WORLD_MONSTER)->addChild(monster);
    // The link goes both ways, and removeTile and removeMonster each clear both ends. Setting just
    // one side would leave the other with a dangling pointer after a removal.
    if (platform) {
        monster->platform = platform;
        platform->monster = monster;
    }
    monsters.push_back(monster);
    return monster;
}

ItemNode* GameTiledLayer::spawnItem(engine::Point position, engine::Size size, int type) {
    auto* item = new ItemNode();
    item->node();
    item->autorelease();
    item->setContentSize(size);
    // Taken as given, without the half-width shift that spawnMonster makes, so callers pass the
    // item's own position.
    item->setPosition(position);
    getNode(WORLD_ITEM)->addChild(item);
    item->setItemType(type);
    items.push_back(item);
    return item;
}

void GameTiledLayer::resetMonsterSlimeTime() {
    // Each kind draws its own time, so the spawns do not fall due in step with one another.
    monsterSlimeTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetMonsterBistTime() {
    monsterBistTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetMonsterBallTime() {
    monsterBallTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetSpringSpawnTime() {
    springSpawnTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetShieldSpawnTime() {
    shieldSpawnTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetMagnetSpawnTime() {
    magnetSpawnTime = randomRange(1.f, 5.f);
}

void GameTiledLayer::resetFeverSpawnTime() {
    feverSpawnTime = randomRange(0.5f, 2.f);
}

void GameTiledLayer::removeTile(TileNode* tile) {
    // The monster outlives its platform: it stays in monsters and in its container, and only loses
    // the pointer that would otherwise refer to a removed tile.
    if (tile->monster) {
        tile->monster->platform = nullptr;
        tile->monster = nullptr;
    }
    // Done while the tile is certainly still alive, since leaving the parent may drop its last
    // reference. The erase shifts later elements, so a loop over tiles must not go on with its old
    // iterators or indexes after this call.
    tiles.erase(std::remove(tiles.begin(), tiles.end(), tile), tiles.end());
    tile->removeFromParentAndCleanup(true);
}

void GameTiledLayer::removeMonster(MonsterNode* monster) {
    // The platform stays in the world; clearing its side stops a later removeTile from writing
    // through a pointer to a removed monster.
    if (monster->platform) {
        monster->platform->monster = nullptr;
        monster->platform = nullptr;
    }
    monsters.erase(std::remove(monsters.begin(), monsters.end(), monster), monsters.end());
    monster->removeFromParentAndCleanup(true);
}

void GameTiledLayer::removeItem(ItemNode* item) {
    // Items have no links to undo, so leaving the list and the container is enough. An item not in
    // the list leaves the list as it is.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    item->removeFromParentAndCleanup(true);
}

void GameTiledLayer::deletePendingObjects() {
    for (stMapObjectInfo* object : pendingObjects) delete object;
    // The deleted pointers must not stay behind: a second call, such as the destructor's, would
    // delete them again.
    pendingObjects.clear();
}
