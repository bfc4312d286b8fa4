// Run bookkeeping from what the world shows: the player object marks a run, its dying flag a death.
#include "desktop/pilot/RunObserver.h"

#include <algorithm>
#include <cmath>

#include "app/AppManager.h"
#include "app/LayerController.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameTiledLayer.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileMoveNode.h"

namespace desktop {

namespace {

GameTiledLayer* runningWorld() {
    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    return scene ? dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED))
                 : nullptr;
}

// The character's height in rows from the start of the run (the screen follows it from mid-screen).
int rowOf(const GameTiledLayer* world, float y) {
    double climbed = std::max(0.0, world->scrollHeight - GameTiledLayer::kCenterY);
    return static_cast<int>(std::floor((climbed + y) / GameTiledLayer::kRowHeight));
}

// The newest maps of a run kept to blame deaths on: each is ten rows or more, a screen is 24.
constexpr std::size_t kMapsKept = 16;

}  // namespace

bool RunObserver::observe() {
    GameTiledLayer* world = runningWorld();
    PlayerNode* player = world ? world->player : nullptr;
    if (!player) return false;
    // A new run stands on the floor (a restart's player may reuse the freed one's address).
    bool onFloor = player->motionName == "run";
    if (player != _player || (onFloor && !_onFloor)) {
        _player = player;
        _heights.push_back(0);
        _maps.clear();
        _dying = false;
        _landingRow = 0;
        _lastVy = player->velocity.y;
    }
    _onFloor = onFloor;
    _heights.back() = std::max(_heights.back(), world->travelMeter);
    if (!world->mapName.empty() && (_maps.empty() || _maps.back().first != world->mapStartRow)) {
        _maps.emplace_back(world->mapStartRow, world->mapName);
        // A death is blamed at the character's height or its last landing, a screen or so below the
        // newest map; the maps further down are let go (a long run lays tens of thousands).
        if (_maps.size() > kMapsKept) _maps.erase(_maps.begin());
    }

    const float y = player->getPositionY();
    // A bounce shows as a sudden rise; a fall is blamed on the map of the last platform left.
    if (_lastVy < 0.f && player->velocity.y > _lastVy + PlayerNode::kJumpSpeed * 0.5f)
        _landingRow = rowOf(world, y);
    _lastVy = player->velocity.y;

    if (player->isDying && !_dying) {
        std::string cause = causeOf(world);
        int row = cause == "fall" ? _landingRow : rowOf(world, y);
        _deaths.push_back({static_cast<int>(_heights.size()), world->travelMeter, mapAt(row), cause});
    }
    if (!player->isDying && _dying && !onFloor) ++_continues;
    _dying = player->isDying;

    if (world->travelMeter != _meter || onFloor) {
        _meter = world->travelMeter;
        _stillSteps = 0;
    } else if (!player->isDying && !AppManager::getInstance()->paused && ++_stillSteps == kStillSteps) {
        _stops.push_back({static_cast<int>(_heights.size()), _meter});
        return true;
    }
    return false;
}

std::string RunObserver::describe(const Stop& stop) {
    return "the climb stood still in run " + std::to_string(stop.run) + " at " + std::to_string(stop.meter) +
           " m for " + std::to_string(kStillSteps / 60) + " s of play";
}

std::string RunObserver::mapAt(int row) const {
    std::string name;
    for (const auto& start : _maps)
        if (start.first <= row) name = start.second;
    // "tiled/ih22.tmx" reads as "ih22"
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string RunObserver::causeOf(GameTiledLayer* world) {
    PlayerNode* player = world->player;
    engine::Rect p = player->getBoundingBox();
    for (MonsterNode* monster : world->monsters) {
        if (monster->isKilled) continue;
        engine::Rect m = monster->getBoundingBox();
        // What touched it this step may have moved on by a step's walk since.
        constexpr float kSlack = 4.f;
        if (p.getMinX() > m.getMaxX() + kSlack || p.getMaxX() < m.getMinX() - kSlack ||
            p.getMinY() > m.getMaxY() + kSlack || p.getMaxY() < m.getMinY() - kSlack)
            continue;
        switch (monster->monsterType) {
            case MONSTER_BALL:
                return "ball";
            case MONSTER_SLIME:
                return dynamic_cast<TileMoveNode*>(monster->platform) ? "slime on a mover" : "slime";
            default:
                return "walker";
        }
    }
    // The low fall is noticed before the death hop's first step up.
    return player->getPositionY() <= PlayerNode::kDeathY + PlayerNode::kDeathHopSpeed / 60.f + 1.f ? "fall"
                                                                                                   : "?";
}

std::vector<std::string> RunObserver::report() const {
    std::vector<std::string> lines;
    std::string heights;
    for (unsigned h : _heights) heights += (heights.empty() ? "" : " ") + std::to_string(h);
    lines.push_back("runs " + std::to_string(_heights.size()) + " (m: " + heights + "), deaths " +
                    std::to_string(_deaths.size()) + ", continues " + std::to_string(_continues));
    for (const Death& d : _deaths)
        lines.push_back("death in run " + std::to_string(d.run) + " at " + std::to_string(d.meter) +
                        " m in " + (d.map.empty() ? std::string("the floor") : d.map) + ": " + d.cause);
    for (const Stop& stop : _stops) lines.push_back(describe(stop));
    return lines;
}

}  // namespace desktop
