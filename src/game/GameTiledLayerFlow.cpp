// GameTiledLayer: the flow of a run (start, restart, continue, clearing), the touch and tilt
// handlers, and the first-run tutorial that freezes the world twice.
#include "app/AppManager.h"
#include "app/GameEvents.h"
#include "app/KZGameEventDispatcher.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"

namespace {

void send(const char* name, void* payload = nullptr) {
    KZGameEventDispatcher::getInstance()->dispatchEvent(new KZEvent(name, payload));
}

// This flag is shared through AppManager; onAcceleration ignores tilt while it is set.
void setPaused(bool paused) {
    AppManager::getInstance()->paused = paused;
}

}  // namespace

// Starts a run from zero. It does not remove old actors, so gameRestartHandler calls destoryAll
// first.
void GameTiledLayer::gameReadyHandler(KZEvent*) {
    if (GameData* game = gameData()) {
        for (bool& letter : game->feverLetters) letter = false;
        game->travelMeter = 0;
        game->runCoins = 0;
        game->monsterKills = 0;
        game->continueCount = 0;
    }
    // These must be back at zero before GAME_DISPOSE_MAP is sent below: layRows works out the step
    // and the screen position of the first rows from them.
    scrollHeight = 0.0;
    laidRows = 0;
    mapStartRow = 0;
    travelMeter = 0;
    currentMap = nullptr;
    firstChunkLaid = false;

    // The timers are also set before the map request, since placing platforms and coin grids tests
    // them.
    resetMonsterSlimeTime();
    resetMonsterBistTime();
    resetMonsterBallTime();
    resetSpringSpawnTime();
    resetShieldSpawnTime();
    resetMagnetSpawnTime();
    resetFeverSpawnTime();

    updateBGColor();
    spawnGround();
    spawnPlayer();
    send(GameEvents::GAME_DISPOSE_MAP);
    // Comes last because it pauses the game, by which time the world has been set up.
    if (!tutorialSeen()) showTutorial();
}

// The order matters: the old world has to be gone before GAME_READY spawns a new ground and
// player.
void GameTiledLayer::gameRestartHandler(KZEvent*) {
    send(GameEvents::GAME_DISPLAY_UPDATE);
    send(GameEvents::GAME_DISPLAY_RESET);
    destoryAll();
    send(GameEvents::GAME_READY);
}

// Unlike a restart, this keeps the world, the rows and the meter. Without a player the continue is
// not counted.
void GameTiledLayer::gameContinuetHandler(KZEvent*) {
    if (!player) return;
    if (GameData* game = gameData()) game->continueCount += 1;
    player->actionRevival();
}

void GameTiledLayer::gameAllDestoryHandler(KZEvent*) {
    destoryAll();
}

// Empties the world but leaves the run's counters alone; gameReadyHandler resets those. While
// isClearing is set, updateLayer and onAcceleration do nothing to the actors. Each loop takes the
// front entry and relies on the remove call to shorten the list, or it would never end.
void GameTiledLayer::destoryAll() {
    isClearing = true;
    while (!items.empty()) removeItem(items.front());
    while (!monsters.empty()) removeMonster(monsters.front());
    while (!tiles.empty()) removeTile(tiles.front());

    engine::Node* playerLayer = getNode(WORLD_PLAYER);
    // Trails are gathered first and removed afterwards, because removing a child changes the list
    // being walked.
    std::vector<engine::Node*> trails;
    for (engine::Node* child : playerLayer->getChildren())
        if (child->getTag() == PlayerNode::kTrailTag) trails.push_back(child);
    for (engine::Node* trail : trails) playerLayer->removeChild(trail, true);
    if (player) playerLayer->removeChild(player, true);
    // The touch, tilt and frame handlers test this pointer, so it must not outlive the removed
    // node.
    player = nullptr;
    isClearing = false;

    deletePendingObjects();
    currentMap = nullptr;
}

// Shown at the start of a run and again from setTravelMeter once the meter passes 5, as long as
// the tutorial has not been seen. A missing picture is skipped, but without the tutorial layer the
// game is not paused either.
void GameTiledLayer::showTutorial() {
    engine::Node* tutorial = getNode(WORLD_TUTORIAL);
    if (!tutorial) return;
    for (int tag : {kTutorialBoomTag, kTutorialHandTag, kTutorialTouchTag}) {
        engine::Node* picture = tutorial->getChildByTag(tag);
        if (!picture) continue;
        picture->setVisible(true);
        if (tag != kTutorialHandTag) {
            // Any earlier blink is stopped, so that showing the picture twice does not leave two
            // running. The hand is shown without blinking.
            picture->stopAllActions();
            picture->runAction(engine::RepeatForever::create(engine::Blink::create(1.5f, 2)));
        }
    }
    setPaused(true);
}

void GameTiledLayer::hideTutorial() {
    engine::Node* tutorial = getNode(WORLD_TUTORIAL);
    if (!tutorial) return;
    for (int tag : {kTutorialBoomTag, kTutorialHandTag, kTutorialTouchTag}) {
        engine::Node* picture = tutorial->getChildByTag(tag);
        if (!picture) continue;
        // The blink is stopped first: it would otherwise show the picture again at its next step.
        picture->stopAllActions();
        picture->setVisible(false);
    }
}

// During the tutorial a touch first unfreezes the world, then carries on as a normal touch, so it
// can also make the player jump.
void GameTiledLayer::onTouchesBegan(const std::vector<engine::Touch*>&, engine::Event*) {
    if (!player) return;
    if (!tutorialSeen()) {
        hideTutorial();
        setPaused(false);
        // The touch that ends the first freeze comes at meter 0 and does not mark the tutorial as
        // seen. Only one made past meter 5 does, which is why the second freeze takes place.
        if (travelMeter > 5)
            if (UserData* user = userData()) user->setTutorial(true);
    }
    // Touches do nothing during fever or while dying. A running player jumps; in any other motion
    // the touch is a second jump, allowed once and only after the tutorial.
    if (player->feverTime == 0.f && !player->isDying) {
        if (player->motionName == "run") {
            player->actionJump();
            send(GameEvents::GAME_DISPLAY_UPDATE, KZEvent::intPayload(1));
        } else if (tutorialSeen() && !player->secondJumpUsed) {
            player->actionSecondJump();
        }
    }
}

void GameTiledLayer::onTouchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void GameTiledLayer::onTouchesEnded(const std::vector<engine::Touch*>&, engine::Event*) {}

void GameTiledLayer::onAcceleration(engine::Acceleration* acceleration, engine::Event*) {
    if (isClearing || !player || AppManager::getInstance()->paused || !acceleration) return;
    if (player->sprite) player->sprite->setFlippedX(acceleration->x > 0.0);
    // Tilt sets the sideways speed directly and does not add up over time: a reading of 0.5 gives
    // half of kTiltSpeed.
    player->velocity.x = static_cast<float>(acceleration->x * kTiltSpeed);
}
