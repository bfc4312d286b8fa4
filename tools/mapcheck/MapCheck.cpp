// Chunk map validation: what the world layer needs of a map, and whether the character can climb it.
#include "tools/mapcheck/MapCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"

namespace mapcheck {

namespace {

constexpr float kTile = 40.f;
constexpr int kColumns = 16;
constexpr int kMinRows = 20;
constexpr int kMaxRows = 60;
constexpr float kSlot = 256.f;
constexpr float kRockHeight = 48.f;
// The narrowest rock the generator can draw for a slot (64 px, shifted right by 96).
constexpr float kNarrowWidth = 64.f;
constexpr float kNarrowShift = 96.f;
// Objects at or below this y are dropped from the first chunk of a run.
constexpr float kFirstChunkDrop = GameTiledLayer::kFloorObjectLimit;
// Spacing of the sampled positions along a moving platform's path.
constexpr float kPathStep = 16.f;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

std::string text(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : it->second.asString();
}

float number(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0.f : it->second.asFloat();
}

// Strict integer: the whole text is one decimal number.
bool parseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Distance between two x intervals on the wrapped screen (the character reappears on the far side).
float wrappedGap(float a1, float a2, float b1, float b2, float circumference) {
    float best = 1e9f;
    for (int k = -1; k <= 1; ++k) {
        float s = k * circumference;
        best = std::min(best, std::max({0.f, b1 + s - a2, a1 - (b2 + s)}));
    }
    return best;
}

Platform shifted(const Platform& p, float dy) {
    Platform q = p;
    for (auto& pos : q.positions) pos.y += dy;
    q.recordY += dy;
    return q;
}

// Every platform of `targets` reachable from `sources` (all taken as reached) through the required
// targets; by-chance targets are checked but never carry the climb further.
std::vector<bool> propagate(const Physics& physics, const std::vector<const Platform*>& sources,
                            const std::vector<Platform>& targets, float maxRise) {
    std::vector<bool> reached(targets.size(), false);
    bool changed = true;
    auto reachable = [&](const Platform& to) {
        for (const Platform* from : sources)
            if (canReach(physics, *from, to, maxRise)) return true;
        for (std::size_t j = 0; j < targets.size(); ++j)
            if (reached[j] && !targets[j].byChance && &targets[j] != &to &&
                canReach(physics, targets[j], to, maxRise))
                return true;
        return false;
    };
    while (changed) {
        changed = false;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (reached[i] || targets[i].byChance) continue;
            if (reachable(targets[i])) reached[i] = changed = true;
        }
    }
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (targets[i].byChance && !reached[i]) reached[i] = reachable(targets[i]);
    return reached;
}

}  // namespace

float Platform::lowestTop() const {
    float top = 1e9f;
    for (const auto& p : positions) top = std::min(top, p.y + kRockHeight);
    return top;
}

float Platform::highestTop() const {
    float top = -1e9f;
    for (const auto& p : positions) top = std::max(top, p.y + kRockHeight);
    return top;
}

float landingTime(const Physics& physics, float rise) {
    // The landing registers up to one frame of fall below the top, so the bounce starts that low.
    float y = -physics.bounceSpeed * physics.frameTime;
    float v = physics.bounceSpeed;
    float t = 0.f;
    while (t < 10.f) {
        v -= physics.gravity * physics.frameTime;
        float prev = y;
        y += v * physics.frameTime;
        t += physics.frameTime;
        if (prev > y && prev + physics.landingSlack >= rise && rise >= y) return t;
        if (v < 0.f && prev + physics.landingSlack < rise) return -1.f;
    }
    return -1.f;
}

bool canReach(const Physics& physics, const Platform& from, const Platform& to, float maxRise) {
    if (to.lowestTop() - from.highestTop() > maxRise) return false;
    float circumference = physics.canvasWidth + physics.playerWidth;
    auto jump = [&](const engine::Point& s, const engine::Point& d) {
        float rise = d.y - s.y;
        if (rise > maxRise) return false;
        float t = landingTime(physics, rise);
        if (t < 0.f) return false;
        float gap = wrappedGap(s.x - physics.playerWidth, s.x + from.width, d.x - physics.playerWidth,
                               d.x + to.width, circumference);
        return gap <= physics.sideSpeed * t;
    };
    if (from.brittle) {
        // One landing only: no waiting for a moving target to come round.
        for (const auto& s : from.positions)
            for (const auto& d : to.positions)
                if (!jump(s, d)) return false;
        return true;
    }
    for (const auto& s : from.positions)
        for (const auto& d : to.positions)
            if (jump(s, d)) return true;
    return false;
}

Chunk loadChunk(const std::string& path) {
    Chunk chunk;
    std::size_t slash = path.rfind('/');
    chunk.name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto fail = [&](std::string message) { chunk.errors.push_back(chunk.name + ": " + message); };

    TiledMapInfo* info = nullptr;
    {
        engine::LogCapture capture;
        info = TiledMapInfo::create(path);
        for (const auto& line : capture.lines()) fail("reader logged \"" + line + "\"");
    }
    if (!info) {
        fail("does not parse");
        return chunk;
    }
    info->retain();

    if (info->mapOrientation != TMX_ORIENTATION_ORTHO) fail("not orthogonal");
    if (info->mapTileSize.width != kTile || info->mapTileSize.height != kTile)
        fail(format("tiles are %gx%g, not 40x40", info->mapTileSize.width, info->mapTileSize.height));
    if (info->mapSizeInTiles.width != kColumns)
        fail(format("%g columns, not 16", info->mapSizeInTiles.width));
    chunk.rows = static_cast<int>(info->mapSizeInTiles.height);
    if (chunk.rows != info->mapSizeInTiles.height || chunk.rows < kMinRows || chunk.rows > kMaxRows)
        fail(format("%g rows, not 20 to 60", info->mapSizeInTiles.height));
    chunk.heightPx = chunk.rows * kTile;

    if (info->tilesetInfos.empty() || info->tilesetInfos.front()->imagePath.empty()) fail("no tileset image");
    bool tiles = false;
    for (const TiledLayerInfo* layer : info->layerInfos) {
        if (!layer->tileGIDs) continue;
        tiles = true;
        unsigned first = info->tilesetInfos.empty() ? 1 : info->tilesetInfos.front()->firstGID;
        for (std::size_t i = 0; i < layer->tileCount; ++i) {
            uint32_t gid = layer->tileGIDs[i] & TMX_TILE_GID_MASK;
            if (gid != 0 && gid < first) {
                fail(format("layer %s has tile %u outside its tilesets", layer->layerName.c_str(), gid));
                break;
            }
        }
    }
    if (!tiles) fail("no tile layer with data");

    std::vector<engine::Rect> platformRects;
    std::vector<std::pair<engine::Rect, std::string>> coinRects;
    for (const TiledObjectGroup* group : info->objectGroupList) {
        for (const engine::Value& value : group->objects) {
            const engine::ValueMap& o = value.asValueMap();
            float x = number(o, "x"), y = number(o, "y"), w = number(o, "width"), h = number(o, "height");
            std::string where =
                format("%s \"%s\" at x %g, y %g", group->groupName.c_str(), text(o, "name").c_str(), x, y);
            int special = 0, prob = 0, rectType = 0;
            if (!parseInt(text(o, "special"), special) || special < 0 || special > 3) {
                fail(where + ": \"special\" must be 0 to 3");
                continue;
            }
            std::string probText = text(o, "prob");
            if (!probText.empty() && (!parseInt(probText, prob) || (prob != 0 && prob != 1)))
                fail(where + ": \"prob\" must be 0 or 1");
            std::string rectText = text(o, "rectType");
            if (!rectText.empty() && (!parseInt(rectText, rectType) || rectType < 0 || rectType > 2))
                fail(where + ": \"rectType\" must be 0, 1 or 2");
            if (x < 0 || x + w > 640 || y < 0 || y + h > chunk.heightPx || w <= 0 || h <= 0) {
                fail(where + format(": %gx%g rectangle is not inside the map", w, h));
                continue;
            }
            engine::Rect rect(x, y, w, h);
            if (special == 0) {
                if (prob)
                    ++chunk.sparks;
                else
                    fail(where + ": places nothing (special 0 without prob)");
                continue;
            }
            if (special == 3) {
                coinRects.emplace_back(rect, where);
                ++chunk.coinGrids;
                continue;
            }

            Platform p;
            p.byChance = prob != 0;
            p.brittle = special == 2;
            float pw = w, ph = h;
            engine::Point start(x, y);
            engine::Point path(0, 0);
            if (rectType == 1 || rectType == 2) {
                pw = number(o, "rectWidth") * kTile;
                ph = number(o, "rectHeight") * kTile;
                if (pw <= 0 || ph <= 0 || pw > w || ph > h) {
                    fail(where + ": rectWidth/rectHeight must fit inside the object");
                    continue;
                }
                p.moving = true;
                start.y = y + h - ph;
                if (rectType == 2) start.x = x + w - pw;
                path = engine::Point(rectType == 1 ? w - pw : -(w - pw), -(h - ph));
            }
            if (ph != kRockHeight) fail(where + format(": a platform is 48 high, not %g", ph));
            if (special == 1) {
                if (pw != kSlot) fail(where + format(": a rock fills a 256-px slot, not %g", pw));
                p.width = kNarrowWidth;
                start.x += kNarrowShift;
            } else {
                float slotX = start.x - (kSlot - pw) / 2;
                if (pw > kSlot || (!p.moving && (slotX < 0 || slotX + kSlot > 640)))
                    fail(where + ": a brittle rock sits centred in a 256-px slot inside the canvas");
                p.width = pw;
            }
            p.recordY = start.y;
            int steps = static_cast<int>(std::ceil(path.length() / kPathStep));
            for (int k = 0; k <= steps; ++k)
                p.positions.push_back(steps ? start + path * (static_cast<float>(k) / steps) : start);
            p.label = format("%s%s at row %g, x %g", p.moving ? "moving " : "",
                             p.brittle ? "brittle rock" : "rock", y / kTile, x);
            chunk.platforms.push_back(p);
            platformRects.push_back(rect);
        }
    }
    for (const auto& coins : coinRects) {
        if (coins.first.size.width < 3 || coins.first.size.height < 3)
            fail(coins.second + ": coin grid too small");
        for (const auto& rock : platformRects)
            if (overlaps(coins.first, rock)) {
                fail(coins.second + ": coin grid overlaps a platform");
                break;
            }
    }
    bool required = std::any_of(chunk.platforms.begin(), chunk.platforms.end(),
                                [](const Platform& p) { return !p.byChance; });
    if (!required) fail("no platform that is always placed");
    info->release();
    return chunk;
}

std::vector<std::size_t> checkSeam(const Physics& physics, const Chunk& below, const Chunk& above,
                                   const Limits& limits) {
    std::vector<const Platform*> sources;
    for (const auto& p : below.platforms)
        if (!p.byChance) sources.push_back(&p);
    std::vector<Platform> targets;
    for (const auto& p : above.platforms) targets.push_back(shifted(p, below.heightPx));
    std::vector<bool> reached = propagate(physics, sources, targets, limits.maxRise);
    std::vector<std::size_t> unreached;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (!reached[i]) unreached.push_back(i);
    return unreached;
}

std::vector<std::string> checkFirstChunk(const Physics& physics, const Chunk& chunk, const Limits& limits) {
    Platform floor;
    floor.label = "floor";
    floor.width = physics.canvasWidth;
    floor.positions.push_back(engine::Point(0, 0));
    std::vector<Platform> kept;
    for (const auto& p : chunk.platforms)
        if (p.recordY > kFirstChunkDrop) kept.push_back(p);
    std::vector<bool> reached = propagate(physics, {&floor}, kept, limits.maxRise);
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!reached[i])
            problems.push_back("first chunk " + chunk.name + ": " + kept[i].label +
                               " cannot be reached from the floor");
    return problems;
}

float hardestClimb(const Physics& physics, const Chunk& chunk) {
    float hardest = 0.f;
    for (const auto& to : chunk.platforms) {
        if (to.byChance) continue;
        float easiest = -1.f;
        for (const auto& from : chunk.platforms) {
            if (&from == &to || from.byChance || from.highestTop() >= to.lowestTop()) continue;
            if (!canReach(physics, from, to, 1e9f)) continue;
            float rise = to.lowestTop() - from.highestTop();
            if (easiest < 0.f || rise < easiest) easiest = rise;
        }
        hardest = std::max(hardest, easiest);
    }
    return hardest;
}

}  // namespace mapcheck
