// The climb: one look at the world per frame (boxes and speeds taken once), then every platform
// and stompable monster in reach weighed by a forward run of the hand and the fall.
#include "desktop/pilot/PilotPlanner.h"

#include <algorithm>
#include <cmath>

#include "app/ResolutionUtil.h"
#include "desktop/TiltInput.h"
#include "engine/platform/Device.h"
#include "engine/scene/Sprite.h"
#include "game/GameTiledLayer.h"
#include "game/GameTypes.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileMoveNode.h"
#include "game/TileNode.h"

namespace desktop {

namespace {

constexpr float kGravity = PlayerNode::kGravity;
constexpr float kJumpSpeed = PlayerNode::kJumpSpeed;
constexpr float kTiltSpeed = static_cast<float>(GameTiledLayer::kTiltSpeed);
constexpr float kFrameTime = 1.f / 60.f;
// A platform this close under the top of the arc is too risky to aim for.
constexpr float kApexClearance = 6.f;
// Lowest platform top worth landing on (the character dies below -60).
constexpr float kLowestTop = -30.f;
// Landing this far inside a platform's edge still counts.
constexpr float kEdgeMargin = 12.f;
// Room kept around monsters, px.
constexpr float kMonsterMargin = 6.f;
// The second jump is worth it when it reaches a platform this much higher.
constexpr float kSecondJumpGain = 110.f;
// Keep the current target unless another is clearly better.
constexpr float kTargetStickiness = 45.f;
// What a landing costs whose bounce rises into a monster (it can still be dodged).
constexpr float kBlockedRisePenalty = 260.f;
// Seconds of the bounce after a landing that are checked for monsters, and the least time in
// which a meeting on the way up can still be steered around.
constexpr float kRiseTime = 0.6f;
constexpr float kRiseDodgeTime = 0.35f;
// Sideways steps tried, smallest first, when every way down meets a monster, and their look-ahead.
constexpr float kDodges[] = {60.f, 120.f, 180.f, 240.f, 320.f};
constexpr float kDodgeTime = 0.5f;
// How far along the floor a clear column for the first jump is looked for, and in what steps.
constexpr float kFloorSearch = 320.f;
constexpr float kFloorStep = 40.f;
// More than any way's bonuses and the pull of the current target add to its height.
constexpr float kMostBonus = 600.f;
// Platform speeds beyond this are a node seen in another place, not motion.
constexpr float kMaxTrackedSpeed = 400.f;
// Seconds of climbing without the meter rising after which the pilot presses on. Where every way up
// has a monster over it and the bounce in place is safe, waiting changes nothing (below mid-screen
// the world does not scroll, and the monsters keep to their places), so it takes the way up whose
// bounce meets a monster and steers around it on the rise.
constexpr float kPatience = 6.f;

// Sideways distance on the wrapped strip the character lives on, the shortest way round.
float wrapped(float dx, float period) {
    if (std::fabs(dx) > 4.f * period) dx = std::fmod(dx, period);
    while (dx > period * 0.5f) dx -= period;
    while (dx < -period * 0.5f) dx += period;
    return dx;
}

// Seconds until a body at height y rising at vy falls through a top that rises at topSpeed;
// negative when it never gets there.
float fallTime(float y, float vy, float top, float topSpeed) {
    float relative = vy - topSpeed;
    float d = relative * relative + 2.f * kGravity * (y - top);
    if (d < 0.f) return -1.f;
    return (relative + std::sqrt(d)) / kGravity;
}

// The hand: a tilt proportional to the distance left, so the character arrives early and then
// holds still over the target.
double handFor(float dx, float timeLeft) {
    if (std::fabs(dx) < 3.f) return 0.0;
    float horizon = std::clamp(timeLeft * 0.5f, 0.18f, 0.6f);
    return std::clamp(dx / horizon / kTiltSpeed, -1.f, 1.f);
}

// A walker paces back and forth: its left side reflects between lo and hi.
float pace(float x, float lo, float hi) {
    float span = hi - lo;
    if (span <= 0.f) return lo;
    float u = std::fmod(x - lo, 2.f * span);
    if (u < 0.f) u += 2.f * span;
    return lo + (u <= span ? u : 2.f * span - u);
}

float itemBonus(int type) {
    switch (type) {
        case ITEM_LETTER_V:
        case ITEM_LETTER_E:
        case ITEM_LETTER_L:
        case ITEM_LETTER_T:
            return 160.f;
        case ITEM_SPRING:
        case ITEM_SHIELD:
            return 140.f;
        case ITEM_MAGNET:
            return 60.f;
        default:
            return 0.f;
    }
}

}  // namespace

void PilotPlanner::reset() {
    _seen.clear();
    _target = nullptr;
    _lastOffset = 0.0;
    _meter = 0;
    _stillFor = 0.f;
}

void PilotPlanner::track(const void* node, float x, float y, float dt, float* vx, float* vy) {
    _seenNext.push_back({node, x, y});
    *vx = *vy = 0.f;
    auto found = std::lower_bound(_seen.begin(), _seen.end(), node,
                                  [](const Seen& s, const void* n) { return s.node < n; });
    if (found == _seen.end() || found->node != node || dt <= 0.f) return;
    // The camera moved everything down by this frame's climb; that is not the node's own motion.
    float sx = (x - found->x) / dt, sy = (y - found->y + _scrolled) / dt;
    if (std::fabs(sx) > kMaxTrackedSpeed || std::fabs(sy) > kMaxTrackedSpeed) return;
    *vx = sx;
    *vy = sy;
}

void PilotPlanner::look(GameTiledLayer* world, float dt) {
    PlayerNode* player = world->player;
    _w = player->getContentSize().width;
    _h = player->getContentSize().height;
    _period = ResolutionUtil::getRight() - ResolutionUtil::getLeft() + _w;
    _safeFor = std::max(player->graceTime, player->shieldTime - 0.2f);
    double offset = std::max(0.0, world->scrollHeight - GameTiledLayer::kCenterY);
    _scrolled = static_cast<float>(offset - _lastOffset);
    _lastOffset = offset;

    _seenNext.clear();
    _mobs.clear();
    for (MonsterNode* monster : world->monsters) {
        if (monster->isKilled) continue;
        engine::Rect r = monster->getBoundingBox();
        Mob m;
        m.node = monster;
        m.box = {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()};
        m.stompable = monster->monsterType != MONSTER_BALL;
        m.previousTop = monster->previousPosition.y + r.size.height;
        if (monster->platform && monster->monsterType == MONSTER_BIST) {
            engine::Rect p = monster->platform->getBoundingBox();
            m.lo = p.getMinX();
            m.hi = p.getMaxX() - r.size.width;
            m.walk = monster->sprite && monster->sprite->isFlippedX() ? MonsterNode::kWalkerSpeed
                                                                      : -MonsterNode::kWalkerSpeed;
        } else if (monster->monsterType == MONSTER_SLIME && monster->canWander) {
            m.roam = MonsterNode::kSlimeSpeed;
        }
        _mobs.push_back(m);
    }
    _platforms.clear();
    for (TileNode* tile : world->tiles) {
        engine::Rect r = tile->getBoundingBox();
        bool moving = dynamic_cast<TileMoveNode*>(tile) != nullptr;
        Platform p{tile,
                   {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()},
                   0.f,
                   0.f,
                   tile->isBreakable,
                   moving,
                   tile->hitState >= 3,
                   -1};
        if (moving) track(tile, r.getMinX(), r.getMinY(), dt, &p.vx, &p.vy);
        for (std::size_t i = 0; i < _mobs.size(); ++i) {
            if (_mobs[i].node->platform != tile) continue;
            p.rider = static_cast<int>(i);
            if (!_mobs[i].walk) {
                _mobs[i].vx = p.vx;
                _mobs[i].vy = p.vy;
            }
        }
        _platforms.push_back(p);
    }
    _landings.clear();
    for (std::size_t i = 0; i < _platforms.size(); ++i)
        if (!_platforms[i].crumbling) _landings.push_back({_platforms[i].box.y1, static_cast<int>(i), -1});
    for (std::size_t i = 0; i < _mobs.size(); ++i)
        if (_mobs[i].stompable) _landings.push_back({_mobs[i].box.y1, -1, static_cast<int>(i)});
    std::sort(_landings.begin(), _landings.end(),
              [](const Landing& a, const Landing& b) { return a.top > b.top; });
    std::sort(_seenNext.begin(), _seenNext.end(),
              [](const Seen& a, const Seen& b) { return a.node < b.node; });
    _seen.swap(_seenNext);

    _items.clear();
    for (ItemNode* item : world->items) {
        float bonus = item->isCollected ? 0.f : itemBonus(item->itemType);
        if (bonus <= 0.f) continue;
        engine::Rect r = item->getBoundingBox();
        _items.push_back({r.getMidX(), r.getMidY(), 50.f + r.size.width * 0.5f, bonus});
    }
}

PilotPlanner::Box PilotPlanner::mobAt(const Mob& m, float t) const {
    float dx = m.vx * t, dy = m.vy * t;
    if (m.walk != 0.f) dx = pace(m.box.x0 + m.walk * t, m.lo, m.hi) - m.box.x0;
    float roam = m.roam * t;
    return {m.box.x0 + dx - roam, m.box.y0 + dy, m.box.x1 + dx + roam, m.box.y1 + dy};
}

bool PilotPlanner::touches(float px, float py, const Box& m, float margin) const {
    if (py > m.y1 + margin || py + _h < m.y0 - margin) return false;
    float gap = std::fabs(wrapped(px + _w * 0.5f - (m.x0 + m.x1) * 0.5f, _period));
    return gap <= (_w + m.x1 - m.x0) * 0.5f + margin;
}

PilotPlanner::Path PilotPlanner::follow(float x, float y, float vy, float dx, float landIn, int target,
                                        int prey, bool collect) const {
    const float interval = std::max(1e-3f, engine::Device::getAccelerometerInterval());
    const double blend = 1.0 - std::exp(-interval / TiltInput::kTimeConstant);
    // Only the monsters within the heights this fall passes can meet it.
    const float apex = vy > 0.f ? y + vy * vy / (2.f * kGravity) : y;
    const float low = std::min(y, y + vy * landIn - 0.5f * kGravity * landIn * landIn);
    int near[32];
    int count = 0;
    for (std::size_t i = 0; i < _mobs.size() && count < 32; ++i) {
        const Box& b = _mobs[i].box;
        float drift = std::fabs(_mobs[i].vy) * landIn;
        if (b.y0 - drift > apex + _h + kMonsterMargin || b.y1 + drift < low - kMonsterMargin) continue;
        near[count++] = static_cast<int>(i);
    }
    // Every platform top crossed on the way down bounces the character, so those are checked too.
    int under[48];
    int tops = 0;
    for (std::size_t i = 0; i < _platforms.size() && tops < 48 && target != -2; ++i) {
        const Platform& p = _platforms[i];
        float drift = std::fabs(p.vy) * landIn;
        // Tops level with the landing are met at the landing itself.
        if (static_cast<int>(i) == target || p.box.y1 - drift > apex + 3.f || p.box.y1 + drift < low + 4.f)
            continue;
        under[tops++] = static_cast<int>(i);
    }
    Path path;
    float lastPy = y;
    bool taken[64] = {};
    double reading = _reading;
    float moved = 0.f;
    for (float t = 0.f; t < landIn;) {
        // The same hand as steering, one accelerometer reading at a time.
        double goal = handFor(dx - moved, landIn - t);
        reading += (goal - reading) * blend;
        float step = std::min(interval, landIn - t);
        moved += static_cast<float>(reading) * kTiltSpeed * step;
        t += step;
        float px = x + moved;
        float py = y + vy * t - 0.5f * kGravity * t * t;
        float pvy = vy - kGravity * t;
        if (pvy < 0.f && t < landIn - kFrameTime) {
            for (int k = 0; k < tops && !path.landsEarly; ++k) {
                const Platform& p = _platforms[under[k]];
                float top = p.box.y1 + p.vy * t;
                float gap =
                    std::fabs(wrapped(px + _w * 0.5f - (p.box.x0 + p.box.x1) * 0.5f - p.vx * t, _period));
                path.landsEarly =
                    top <= lastPy + 3.f && top >= py && gap <= (p.box.x1 - p.box.x0 + _w) * 0.5f;
            }
        }
        lastPy = py;
        if (collect) {
            for (std::size_t i = 0; i < _items.size() && i < 64; ++i) {
                const Item& it = _items[i];
                float ddx = wrapped(px + _w * 0.5f - it.cx, _period), ddy = py + _h * 0.5f - it.cy;
                if (!taken[i] && ddx * ddx + ddy * ddy < it.reach * it.reach) {
                    taken[i] = true;
                    path.bonus += it.bonus;
                }
            }
        }
        if (t <= _safeFor || !path.safe) continue;
        for (int k = 0; k < count; ++k) {
            const Mob& m = _mobs[near[k]];
            Box b = mobAt(m, t);
            if (!touches(px, py, b, kMonsterMargin)) continue;
            // Coming down on top of it is a stomp: above it a frame earlier.
            float before = t - kFrameTime;
            float pyBefore = y + vy * before - 0.5f * kGravity * before * before;
            bool stomp = m.stompable && pvy <= 0.f && pyBefore > mobAt(m, before).y1 + 2.f;
            if (near[k] == prey && pvy < 0.f && py > b.y1 - 8.f) stomp = true;
            if (!stomp) {
                path.safe = false;
                path.hitIn = t;
                break;
            }
        }
    }
    path.missedBy = std::fabs(dx - moved);
    path.landX = x + moved;
    path.vxAtEnd = static_cast<float>(reading) * kTiltSpeed;
    return path;
}

float PilotPlanner::riseMeets(float x, float vx, float top, float from, int ignored) const {
    float first = -1.f;
    for (std::size_t i = 0; i < _mobs.size(); ++i) {
        if (static_cast<int>(i) == ignored) continue;
        const Mob& m = _mobs[i];
        if (m.box.y0 - std::fabs(m.vy) > top + kJumpSpeed * kJumpSpeed / (2.f * kGravity) + _h ||
            m.box.y1 + std::fabs(m.vy) < top)
            continue;
        for (float s = 0.f; s <= kRiseTime && (first < 0.f || s < first); s += 0.05f) {
            float t = from + s;
            if (t <= _safeFor) continue;
            // The hand lets go after the landing: the sideways speed it had dies away.
            float px = x + vx * TiltInput::kTimeConstant * (1.f - std::exp(-s / TiltInput::kTimeConstant));
            float py = top + kJumpSpeed * s - 0.5f * kGravity * s * s;
            if (touches(px, py, mobAt(m, t), kMonsterMargin)) {
                first = s;
                break;
            }
        }
    }
    return first;
}

void PilotPlanner::consider(int platform, int mob, const Box& box, float vx, float vyTop, float x, float y,
                            float pvy, Plan& best, Plan& fallback) const {
    const float apex = pvy > 0.f ? y + pvy * pvy / (2.f * kGravity) : y;
    float top = box.y1;
    // Near the top of the arc a platform just under it is a gamble; on the way down the game lands
    // on any top the feet pass from 3 px above.
    if (top > (pvy > 0.f ? apex - kApexClearance : y + 3.f) || top < kLowestTop) return;
    Plan p;
    p.platform = platform;
    p.mob = mob;
    p.landIn = fallTime(y, pvy, top, vyTop);
    if (p.landIn <= 0.f) return;
    p.top = top + vyTop * p.landIn;
    float width = box.x1 - box.x0;
    float goal;
    if (mob >= 0) {
        Box there = mobAt(_mobs[mob], p.landIn);
        goal = (there.x0 + there.x1) * 0.5f - _w * 0.5f;
    } else {
        goal = box.x0 + vx * p.landIn + width * 0.5f - _w * 0.5f;
    }
    p.dx = wrapped(goal - x, _period);
    // Out of reach however fast the hand goes: not worth a forward run.
    if (std::fabs(p.dx) > kTiltSpeed * p.landIn + width * 0.5f + _w) return;
    float slack = mob >= 0 ? width * 0.5f : std::max(0.f, width * 0.5f + _w * 0.5f - kEdgeMargin);
    Path path = follow(x, y, pvy, p.dx, p.landIn, platform, mob, true);
    // Another platform on the way down would take the landing: that one is weighed on its own.
    if (path.landsEarly) return;
    p.reachable = path.missedBy <= slack;
    const void* node = mob >= 0 ? static_cast<const void*>(_mobs[mob].node)
                                : static_cast<const void*>(_platforms[platform].node);
    // A bounce straight into a monster leaves no time to steer away; a later meeting can be dodged.
    // Pressed on, either is a chance to take.
    float meets = riseMeets(path.landX, path.vxAtEnd, p.top, p.landIn, mob >= 0 ? mob : -1);
    bool clear = meets < 0.f;
    if (!clear && meets < kRiseDodgeTime && path.safe && !_pressed) {
        path.safe = false;
        path.hitIn = p.landIn + meets;
    }
    bool breakable = platform >= 0 && _platforms[platform].breakable;
    // Of the dangerous ways, the one that meets its monster latest leaves the most time to change it.
    p.safe = path.safe;
    p.hitIn = path.hitIn;
    p.score = p.top - (p.safe ? 0.f : 2000.f - 1000.f * path.hitIn) -
              (clear || _pressed ? 0.f : kBlockedRisePenalty) - (breakable ? 25.f : 0.f) -
              std::fabs(p.dx) * 0.05f + path.bonus + (node == _target ? kTargetStickiness : 0.f);
    if (p.reachable && p.score > best.score) best = p;
    // Out of reach: the one that misses by the least, to make the best of a fall.
    if (!p.reachable && -path.missedBy > fallback.score) {
        fallback = p;
        fallback.score = -path.missedBy;
    }
}

PilotPlanner::Plan PilotPlanner::choose(float x, float y, float vy) const {
    Plan best, fallback;
    // Highest first: once a safe way is found, a top too low to beat it even with every bonus ends
    // the search.
    for (const Landing& l : _landings) {
        if (best.safe && l.top + kMostBonus < best.score) break;
        if (l.platform >= 0) {
            const Platform& p = _platforms[l.platform];
            consider(l.platform, -1, p.box, p.vx, p.vy, x, y, vy, best, fallback);
        } else {
            consider(-1, l.mob, _mobs[l.mob].box, 0.f, _mobs[l.mob].vy, x, y, vy, best, fallback);
        }
    }
    return best.platform >= 0 || best.mob >= 0 ? best : fallback;
}

PilotPlanner::Decision PilotPlanner::leaveFloor(GameTiledLayer* world, double reading, float dt) {
    _reading = reading;
    look(world, dt);
    PlayerNode* player = world->player;
    const float x = player->getPositionX(), y = player->getPositionY();
    Decision d;
    // Still or nearly: the nearest column whose jump meets nothing, this one first.
    const float drift = static_cast<float>(reading) * kTiltSpeed;
    for (float step = 0.f; step <= kFloorSearch; step += kFloorStep) {
        for (float side : {1.f, -1.f}) {
            if (riseMeets(x + side * step, step == 0.f ? drift : 0.f, y, 0.f, -1) >= 0.f) continue;
            d.secondJump = step == 0.f && std::fabs(drift) < kFloorStep;
            d.tilt = handFor(side * step, kDodgeTime);
            return d;
        }
    }
    d.secondJump = true;  // nowhere better: go
    return d;
}

bool PilotPlanner::stompComing(float x, float y, float previousY) const {
    for (const Mob& m : _mobs)
        if (m.stompable && touches(x, y, m.box, 0.f) && previousY > m.previousTop) return true;
    return false;
}

PilotPlanner::Decision PilotPlanner::think(float x, float y, float vy, bool mayJump) {
    Decision d;
    Plan plan = choose(x, y, vy);
    bool found = plan.platform >= 0 || plan.mob >= 0;
    if (mayJump && vy < 100.f) {
        Plan boosted = choose(x, y, kJumpSpeed);
        bool fallingShort = !found || !plan.reachable || !plan.safe;
        bool better = boosted.reachable && boosted.safe &&
                      (fallingShort || (vy < 0.f && boosted.top > plan.top + kSecondJumpGain));
        // With nothing in reach either way, the jump still buys time near the bottom.
        bool lastChance = !plan.reachable && !boosted.reachable && y < 40.f && vy < 0.f;
        if (better || lastChance) {
            d.secondJump = true;
            plan = boosted;
            found = plan.platform >= 0 || plan.mob >= 0;
        }
    }
    _target = !found          ? nullptr
              : plan.mob >= 0 ? static_cast<const void*>(_mobs[plan.mob].node)
                              : static_cast<const void*>(_platforms[plan.platform].node);
    d.tilt = found ? handFor(plan.dx, plan.landIn) : 0.0;
    if (found && !plan.safe) {
        // Every way down meets a monster: step aside first, as little as will do, and look again.
        for (float step : kDodges)
            for (float side : {1.f, -1.f})
                if (follow(x, y, vy, side * step, kDodgeTime, -2, -1, false).safe) {
                    _target = nullptr;
                    d.tilt = handFor(side * step, kDodgeTime);
                    return d;
                }
    }
    return d;
}

PilotPlanner::Decision PilotPlanner::decide(GameTiledLayer* world, double reading, bool mayJump, float dt,
                                            bool readingDue) {
    _reading = reading;
    look(world, dt);
    if (world->travelMeter != _meter) {
        _meter = world->travelMeter;
        _stillFor = 0.f;
    } else {
        _stillFor += dt;
    }
    _pressed = _stillFor >= kPatience;
    PlayerNode* player = world->player;
    const float x = player->getPositionX(), y = player->getPositionY(), vy = player->velocity.y;
    Decision d;
    if (player->springTime > 0.f || player->feverTime > 0.f) {
        // Straight up at a fixed speed: keep to the middle until the arc begins.
        float middle = (ResolutionUtil::getLeft() + ResolutionUtil::getRight() - _w) * 0.5f;
        d.tilt = std::clamp(wrapped(middle - x, _period) / (0.4f * kTiltSpeed), -1.f, 1.f);
        _target = nullptr;
        return d;
    }
    // The game settles contacts at the start of the next step from where things are now: a fall
    // that already reaches a monster's top from above is a stomp, which a jump now would spoil.
    if (vy <= 0.f && stompComing(x, y, player->previousPosition.y)) return d;
    if (!readingDue) {
        d.tilt = _course;
        return d;
    }
    d = think(x, y, vy, mayJump);
    _course = d.tilt;
    return d;
}

}  // namespace desktop
