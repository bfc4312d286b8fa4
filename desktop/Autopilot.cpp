// The autopilot's eyes and hands: which screen is up, which platform to jump for, where to tilt.
// Everything it decides comes from the frame it sees and its own clock, so a seeded run repeats.
#include "desktop/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/LayerController.h"
#include "app/ResolutionUtil.h"
#include "data/AppData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "desktop/InputMapper.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ui/Button.h"
#include "game/GameTiledLayer.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"
#include "ui/AppEndMessageLayer.h"
#include "ui/ContinueMessageLayer.h"
#include "ui/MenuLayer.h"

namespace desktop {

namespace {

// What the character does, as one learns it from watching (px, px/s, px/s^2).
constexpr float kGravity = PlayerNode::kGravity;
constexpr float kJumpSpeed = PlayerNode::kJumpSpeed;
// How fast the hand gets the character sideways in practice, and how late it starts.
constexpr float kReachSpeed = 950.f;
constexpr float kHandLag = 0.15f;
// A platform this close under the top of the arc is too risky to aim for.
constexpr float kApexClearance = 6.f;
// Lowest platform top worth landing on (the character dies below -60).
constexpr float kLowestTop = -30.f;
// The second jump is worth it when it reaches a platform this much higher.
constexpr float kSecondJumpGain = 110.f;
// Keep the current target unless another is clearly better.
constexpr float kTargetStickiness = 45.f;
// What a landing costs whose next bounce would rise into a monster (it can still be dodged).
constexpr float kBlockedRisePenalty = 120.f;
// Room kept around monsters.
constexpr float kMonsterMargin = 14.f;
// Sideways steps tried, smallest first, when every way up meets a monster, and their look-ahead.
constexpr float kDodges[] = {60.f, 120.f, 180.f, 240.f, 320.f};
constexpr float kDodgeTime = 0.5f;
// One game frame, for what the game sees between two frames.
constexpr float kFrameTime = 1.f / 60.f;
// Landing this far inside the platform's edge still counts.
constexpr float kEdgeMargin = 12.f;

const char* const kPlayPicture = "test/ui/btn_pause_play_1.png";
const char* const kRestartPicture = "test/ui/btn_pause_restart_1.png";

engine::ui::Button* findButton(engine::Node* node, const std::string& picture) {
    if (!node) return nullptr;
    for (engine::Node* child : node->getChildren()) {
        auto* button = dynamic_cast<engine::ui::Button*>(child);
        if (button && button->getCurrentPicture() == picture) return button;
        if (engine::ui::Button* inner = findButton(child, picture)) return inner;
    }
    return nullptr;
}

// The topmost open popup of the scene (popups are added above everything, in order).
engine::Node* topPopup(engine::Scene* scene, int* type) {
    engine::Node* top = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        int tag = child->getTag();
        if (tag >= LayerController::LAYER_MENU && tag <= LayerController::LAYER_WAITING) {
            top = child;
            *type = tag;
        }
    }
    return top;
}

GameData* gameData() {
    AppData* data = AppData::current();
    return data ? data->gameData : nullptr;
}

UserData* userData() {
    AppData* data = AppData::current();
    return data ? data->userData : nullptr;
}

// Width of the strip the character wraps around on: the screen and the character's own width.
float wrapPeriod(float playerWidth) {
    return ResolutionUtil::getRight() - ResolutionUtil::getLeft() + playerWidth;
}

// Sideways distance on the wrapped strip the character lives on, the shortest way round.
float wrapped(float dx, float period) {
    dx = std::fmod(dx, period);
    if (dx > period * 0.5f) dx -= period;
    if (dx < -period * 0.5f) dx += period;
    return dx;
}

// Seconds until a body at height y rising at vy falls back through height top (top below the apex).
float fallTime(float y, float vy, float top) {
    float d = vy * vy + 2.f * kGravity * (y - top);
    return (vy + std::sqrt(std::max(0.f, d))) / kGravity;
}

// The hand: a tilt proportional to the distance left, so the character arrives early and then
// holds still over the target.
double handFor(float dx, float timeLeft) {
    if (std::fabs(dx) < 3.f) return 0.0;
    float horizon = std::clamp(timeLeft * 0.5f, 0.18f, 0.6f);
    return std::clamp(dx / horizon / static_cast<float>(GameTiledLayer::kTiltSpeed), -1.f, 1.f);
}

}  // namespace

double Autopilot::stickFor(double tilt) {
    tilt = std::clamp(tilt, -1.0, 1.0);
    if (std::fabs(tilt) < 1e-3) return 0.0;
    return std::copysign(TiltInput::kStickDeadZone + std::fabs(tilt) * (1.0 - TiltInput::kStickDeadZone),
                         tilt);
}

void Autopilot::update(double dt, TiltInput& tilt) {
    _clock += dt;
    _tappedThisFrame = false;
    _reading = tilt.value();
    if (_holding && _clock >= _releaseAt) releaseFinger();

    engine::Director* director = engine::Director::getInstanceIfExists();
    engine::Scene* scene = director ? director->getRunningScene() : nullptr;
    int type = -1;
    engine::Node* popup = scene ? topPopup(scene, &type) : nullptr;
    auto* world = scene
                      ? dynamic_cast<GameTiledLayer*>(scene->getChildByTag(LayerController::LAYER_GAME_TILED))
                      : nullptr;

    // A screen is known by its identity and face; one that changes is looked at afresh.
    int face = type;
    if (auto* menu = dynamic_cast<MenuLayer*>(popup)) face = type * 10 + menu->getMenuType();
    if (popup != _screen || face != _screenType) {
        _screen = popup;
        _screenType = face;
        _screenTime = 0.0;
        _screenDone = false;
    } else {
        _screenTime += dt;
    }

    if (popup) {
        steer(0.0);
        playPopup(popup, type);
    } else if (world) {
        playWorld(world, dt);
    } else {
        steer(0.0);
    }
    tilt.setStick(stickFor(_hand));
}

void Autopilot::playPopup(engine::Node* popup, int type) {
    if (_screenDone || _holding || !settledFor(_options.reactionTime)) return;
    auto* layer = dynamic_cast<BaseLayer*>(popup);
    engine::Node* body = layer ? layer->getPopupBody() : nullptr;
    // Buttons are pressed once the popup has finished growing.
    if (body && std::fabs(body->getScale() - 1.f) > 1e-3f) return;

    switch (type) {
        case LayerController::LAYER_WAITING:
            return;  // the host removes it
        case LayerController::LAYER_MENU: {
            auto* menu = dynamic_cast<MenuLayer*>(popup);
            if (!menu || menu->getCloseType() != MenuLayer::CLOSE_NONE) return;
            bool result = menu->getMenuType() == MenuLayer::MENU_RESULT;
            engine::ui::Button* button = findButton(body, result ? kRestartPicture : kPlayPicture);
            if (!button) return;
            tapNode(button);
            if (result)
                ++_stats.restarts;
            else if (menu->isTitleScreen())
                ++_stats.titlePlays;
            break;
        }
        case LayerController::LAYER_CONTINUE_MESSAGE: {
            GameData* game = gameData();
            UserData* user = userData();
            bool pay = _options.continueWithCoins && game && user &&
                       user->totalCoin >= ContinueMessageLayer::priceFor(game->continueCount);
            engine::Node* button =
                body ? body->getChildByTag(pay ? ContinueMessageLayer::TAG_YES : ContinueMessageLayer::TAG_NO)
                     : nullptr;
            if (!button) return;
            tapNode(button);
            ++(pay ? _stats.continuesPaid : _stats.continuesDeclined);
            break;
        }
        case LayerController::LAYER_APP_END_MESSAGE:
            // The exit question ignores the back key: answer "no".
            if (engine::Node* no = body ? body->getChildByTag(AppEndMessageLayer::TAG_NO) : nullptr)
                tapNode(no);
            break;
        default:
            pressBack();  // shops and their questions: back out to where the game goes on
            break;
    }
    _screenDone = true;
}

void Autopilot::playWorld(GameTiledLayer* world, double dt) {
    trackMotion(world, dt);
    PlayerNode* player = world->player;
    if (player != _player) {
        _player = player;
        _target = nullptr;
        _lastVy = player ? player->velocity.y : 0.f;
        _screenTime = 0.0;
    }
    if (!player) {
        steer(0.0);
        return;
    }
    _stats.bestMeter = std::max(_stats.bestMeter, world->travelMeter);

    const float vy = player->velocity.y;
    // A bounce shows as a sudden rise (gravity has already taken its first bite of the 800 px/s).
    bool bounced = _lastVy < 0.f && vy > _lastVy + kJumpSpeed * 0.5f;
    _lastVy = vy;
    bool flying = player->springTime > 0.f || player->feverTime > 0.f;

    engine::Node* tutorial = world->getNode(WORLD_TUTORIAL);
    // The hand stays in view while the tutorial shows (the other two pictures blink).
    engine::Node* hand = tutorial ? tutorial->getChildByTag(GameTiledLayer::kTutorialHandTag) : nullptr;
    if (hand && hand->isVisible()) {
        steer(0.0);
        if (settledFor(_options.runStartDelay) && !_holding) {
            bool onFloor = player->motionName == "run";
            bool jumps = !onFloor && !player->secondJumpUsed && world->travelMeter > 5;
            tapWorld();
            ++_stats.tutorialTaps;
            if (onFloor) ++_stats.runsStarted;
            if (jumps) ++_stats.secondJumps;
            _screenTime = 0.0;
        }
        return;
    }
    if (player->isDying) {
        steer(0.0);
        return;
    }
    if (player->motionName == "run") {
        steer(0.0);
        if (settledFor(_options.runStartDelay) && !_holding) {
            tapWorld();
            ++_stats.runsStarted;
        }
        return;
    }
    if (bounced && !_tappedThisFrame) ++_stats.landings;

    const engine::Vec2 pos = player->getPosition();
    const float period = wrapPeriod(player->getContentSize().width);
    if (flying) {
        // Straight up at a fixed speed: keep to the middle until the arc begins.
        float middle =
            (ResolutionUtil::getLeft() + ResolutionUtil::getRight() - player->getContentSize().width) * 0.5f;
        steer(std::clamp(
            wrapped(middle - pos.x, period) / (0.4f * static_cast<float>(GameTiledLayer::kTiltSpeed)), -1.f,
            1.f));
        _target = nullptr;
        return;
    }

    Plan plan = choose(world, pos.x, pos.y, vy);
    UserData* user = userData();
    bool canJump = !player->secondJumpUsed && user && user->tutorial && !_holding && vy < 100.f;
    if (canJump) {
        Plan boosted = choose(world, pos.x, pos.y, kJumpSpeed);
        bool fallingShort = !plan.reachable || !plan.safe;
        bool better = boosted.reachable && boosted.safe &&
                      (fallingShort || (vy < 0.f && boosted.top > plan.top + kSecondJumpGain));
        // With nothing in reach either way, the jump still buys time near the bottom.
        bool lastChance = !plan.reachable && !boosted.reachable && pos.y < 40.f && vy < 0.f;
        if (better || lastChance) {
            tapWorld();
            ++_stats.secondJumps;
            plan = boosted;
        }
    }
    _target = plan.surface;
    if (plan.surface && !plan.safe) {
        // Every way up meets a monster: step aside first, as little as will do, and look again.
        for (float step : kDodges) {
            for (float side : {1.f, -1.f}) {
                if (follow(world, pos.x, pos.y, vy, side * step, kDodgeTime, nullptr).safe) {
                    _target = nullptr;
                    steer(handFor(side * step, kDodgeTime));
                    return;
                }
            }
        }
    }
    steer(plan.surface ? handFor(plan.dx, plan.landIn) : 0.0);
}

Autopilot::Plan Autopilot::choose(GameTiledLayer* world, float x, float y, float vy) const {
    Plan best, fallback;
    best.score = fallback.score = -1e9f;
    for (TileNode* tile : world->tiles) {
        if (tile->hitState >= 3) continue;  // already crumbling
        // A monster standing here is stomped rather than landed beside.
        MonsterNode* rider = tile->monster && !tile->monster->isKilled ? tile->monster : nullptr;
        consider(world, tile, tile->getBoundingBox(), x, y, vy, rider, best, fallback);
    }
    for (MonsterNode* monster : world->monsters) {
        if (monster->isKilled || monster->monsterType == MONSTER_BALL) continue;
        consider(world, monster, monster->getBoundingBox(), x, y, vy, monster, best, fallback);
    }
    return best.surface ? best : fallback;
}

void Autopilot::consider(GameTiledLayer* world, const engine::Node* surface, const engine::Rect& box, float x,
                         float y, float vy, const engine::Node* ignored, Plan& best, Plan& fallback) const {
    PlayerNode* player = world->player;
    const float w = player->getContentSize().width;
    const float period = wrapPeriod(w);
    const float apex = vy > 0.f ? y + vy * vy / (2.f * kGravity) : y;
    float top = box.getMaxY();
    if (top > apex - kApexClearance || top < kLowestTop) return;
    bool stomp = surface == ignored;
    Plan p;
    p.surface = surface;
    p.top = top;
    p.landIn = fallTime(y, vy, top);
    float goal = box.getMinX() + speedOf(surface) * p.landIn + box.size.width * 0.5f - w * 0.5f;
    p.dx = wrapped(goal - x, period);
    // A monster is only stomped near its middle; a platform takes either foot on it.
    float slack =
        stomp ? box.size.width * 0.5f : std::max(0.f, box.size.width * 0.5f + w * 0.5f - kEdgeMargin);
    // Beside a monster on its own platform is no place to land: the monster is the target there.
    const engine::Node* rider = stomp ? surface : ignored;
    Path path = follow(world, x, y, vy, p.dx, p.landIn, stomp ? surface : nullptr);
    p.reachable = path.missedBy <= slack;
    p.safe = path.safe && (stomp || !ignored);
    bool clear = riseIsClear(world, x + p.dx, top, rider);
    // Of the dangerous ways, the one that meets its monster latest leaves the most time to change it.
    p.score =
        top - (p.safe ? 0.f : 2000.f - 1000.f * path.hitIn) - (clear ? 0.f : kBlockedRisePenalty) -
        (dynamic_cast<const TileNode*>(surface) && static_cast<const TileNode*>(surface)->isBreakable ? 25.f
                                                                                                      : 0.f) -
        std::fabs(p.dx) * 0.05f + (surface == _target ? kTargetStickiness : 0.f);
    if (p.reachable && p.score > best.score) best = p;
    // Out of reach: the one that misses by the least, to make the best of a fall.
    if (!p.reachable && -path.missedBy > fallback.score) {
        fallback = p;
        fallback.score = -path.missedBy;
    }
}

Autopilot::Path Autopilot::follow(GameTiledLayer* world, float x, float y, float vy, float dx, float landIn,
                                  const engine::Node* prey) const {
    PlayerNode* player = world->player;
    const engine::Size size = player->getContentSize();
    const float period = wrapPeriod(size.width);
    const double interval = std::max(1e-3, static_cast<double>(engine::Device::getAccelerometerInterval()));
    const double blend = 1.0 - std::exp(-interval / TiltInput::kTimeConstant);
    Path path;
    double reading = _reading;
    float moved = 0.f;
    for (double t = 0.0; t < landIn; t += interval) {
        // The same hand as steering below, one accelerometer reading at a time.
        double goal = handFor(dx - moved, static_cast<float>(landIn - t));
        reading += (goal - reading) * blend;
        moved += static_cast<float>(reading * GameTiledLayer::kTiltSpeed * interval);
        float ft = static_cast<float>(t + interval);
        float px = x + moved;
        float py = y + vy * ft - 0.5f * kGravity * ft * ft;
        float pvy = vy - kGravity * ft;
        for (MonsterNode* monster : world->monsters) {
            if (monster->isKilled) continue;
            engine::Rect m = monster->getBoundingBox();
            bool ball = monster->monsterType == MONSTER_BALL;
            float roam =
                ball ? 0.f
                     : std::min(60.f, (monster->monsterType == MONSTER_BIST ? MonsterNode::kWalkerSpeed
                                                                            : MonsterNode::kSlimeSpeed) *
                                          ft);
            if (py > m.getMaxY() + kMonsterMargin || py + size.height < m.getMinY() - kMonsterMargin)
                continue;
            float gap = std::fabs(wrapped(px + size.width * 0.5f - m.getMidX(), period));
            if (gap > (size.width + m.size.width) * 0.5f + kMonsterMargin + roam) continue;
            // Coming down on top of a walker or a slime is a stomp: above it a frame earlier.
            bool stomp = !ball && pvy < 0.f && py - pvy * kFrameTime > m.getMaxY() + 2.f;
            // The monster aimed at is met on the way down, by its top.
            if (monster == prey && pvy < 0.f && py > m.getMaxY() - 8.f) stomp = true;
            if (!stomp && path.safe) {
                path.safe = false;
                path.hitIn = ft;
            }
        }
    }
    path.missedBy = std::fabs(dx - moved);
    return path;
}

bool Autopilot::riseIsClear(GameTiledLayer* world, float x, float top, const engine::Node* ignored) const {
    PlayerNode* player = world->player;
    const engine::Size size = player->getContentSize();
    const float period = wrapPeriod(size.width);
    const float rise = kJumpSpeed * kJumpSpeed / (2.f * kGravity);
    for (MonsterNode* monster : world->monsters) {
        if (monster->isKilled || monster == ignored) continue;
        engine::Rect m = monster->getBoundingBox();
        if (m.getMinY() > top + rise + size.height || m.getMaxY() < top) continue;
        float gap = std::fabs(wrapped(x + size.width * 0.5f - m.getMidX(), period));
        if (gap < (size.width + m.size.width) * 0.5f + kMonsterMargin) return false;
    }
    return true;
}

void Autopilot::trackMotion(GameTiledLayer* world, double dt) {
    std::map<const engine::Node*, float> x, vx;
    auto track = [&](const engine::Node* node) {
        float now = node->getBoundingBox().getMinX();
        auto before = _seenX.find(node);
        x[node] = now;
        float speed = 0.f;
        if (before != _seenX.end() && dt > 0.0) {
            speed = static_cast<float>((now - before->second) / dt);
            if (std::fabs(speed) > 300.f) speed = 0.f;  // a different one in the same place
        }
        vx[node] = speed;
    };
    for (TileNode* tile : world->tiles) track(tile);
    for (MonsterNode* monster : world->monsters) track(monster);
    _seenX.swap(x);
    _seenVx.swap(vx);
}

float Autopilot::speedOf(const engine::Node* node) const {
    auto found = _seenVx.find(node);
    return found == _seenVx.end() ? 0.f : found->second;
}

void Autopilot::tap(const engine::Vec2& viewPoint) {
    if (_holding) releaseFinger();
    _held = viewPoint;
    InputMapper::touchDown(kTouchId, _held);
    _holding = true;
    _releaseAt = _clock + kTapHold;
    _tappedThisFrame = true;
}

void Autopilot::tapNode(engine::Node* node) {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view || !node) return;
    const engine::Size& size = node->getContentSize();
    engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    tap(engine::Vec2(centre.x, view->getFrameSize().height - centre.y));  // the view counts y down
}

void Autopilot::tapWorld() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) return;
    // Low in the middle, where a thumb rests and no button is.
    const engine::Size& frame = view->getFrameSize();
    tap(engine::Vec2(frame.width * 0.5f, frame.height * 0.7f));
}

void Autopilot::pressBack() {
    InputMapper::backKey(true);
    InputMapper::backKey(false);
}

void Autopilot::releaseFinger() {
    InputMapper::touchUp(kTouchId, _held);
    _holding = false;
}

}  // namespace desktop
