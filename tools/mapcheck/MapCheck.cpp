// Chunk map validation: what the world layer needs of a map, and whether the character can climb it.
#include "tools/mapcheck/MapCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "KZEngine/Tiled/TiledXMLParser.h"
#include "engine/base/Log.h"
#include "game/ChunkMapCheck.h"

namespace mapcheck {

namespace {

// With 16 columns this gives the 640 px width that the object checks below use, and 20 to 60 rows
// give a chunk 800 to 2400 px high.
constexpr float kTile = 40.f;
constexpr int kColumns = 16;
constexpr int kMinRows = 20;
constexpr int kMaxRows = 60;
constexpr float kSlot = 256.f;
// Platform positions are bottom-left corners with y pointing up, so the surface landed on is y
// plus this height.
constexpr float kRockHeight = 48.f;
// The narrowest rock the generator can draw for a slot (64 px, shifted right by 96).
constexpr float kNarrowWidth = 64.f;
// The shift centres the narrow rock in its slot: 96 + 64 + 96 = 256.
constexpr float kNarrowShift = 96.f;
// Objects at or below this y are dropped from the first chunk of a run.
constexpr float kFirstChunkDrop = GameTiledLayer::kFloorObjectLimit;
// Spacing of the sampled positions along a moving platform's path.
constexpr float kPathStep = 16.f;
// The longest a climb is followed in the air, and the frames at which a second jump is tried.
constexpr float kLongestAir = 4.f;
// With a stride of 2 from frame 1 the tries are frames 1, 3, 5 up to 149, so a failing climb costs
// 75 simulated jumps on top of the plain bounce.
constexpr int kLatestSecondJump = 150;
constexpr int kSecondJumpStride = 2;
// A rock less than this far above another and less than a side step beside it hangs over it.
constexpr float kHeadroom = 300.f;
constexpr float kSideStep = 192.f;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 511 characters is cut off by vsnprintf instead of overrunning the buffer.
std::string format(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// A missing key reads as empty text, which lets loadChunk treat "prob" and "rectType" as optional
// while an absent "special" still fails to parse.
std::string text(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? std::string() : it->second.asString();
}

// A missing key reads as 0, so an object without a width or height is caught by the size check in
// loadChunk.
float number(const engine::ValueMap& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? 0.f : it->second.asFloat();
}

// Strict integer: the whole text is one decimal number.
bool parseInt(const std::string& s, int& out) {
    // Without this test empty text would pass as 0, because strtol would leave end on the
    // terminator.
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0') return false;
    out = static_cast<int>(v);
    return true;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Distance between two x intervals on the wrapped screen (the character reappears on the far side).
float wrappedGap(float a1, float a2, float b1, float b2, float circumference) {
    // Tries b in place and one circumference to either side, keeping the smallest gap; overlapping
    // intervals give 0. With circumference 700, a at 0 to 50 and b at 650 to 690, b in place is
    // 600 away, but shifted left it spans -50 to -10 and the gap is 10.
    float best = 1e9f;
    for (int k = -1; k <= 1; ++k) {
        float s = k * circumference;
        best = std::min(best, std::max({0.f, b1 + s - a2, a1 - (b2 + s)}));
    }
    return best;
}

// The path is relative to start and the slot is an x position, so neither changes when a platform
// is lifted.
Platform shifted(const Platform& p, float dy) {
    Platform q = p;
    q.start.y += dy;
    q.recordY += dy;
    return q;
}

// Distances along a platform's there-and-back path at which it is looked at: where it may be when
// the character lands on it, or where a target may be when the character bounces.
std::vector<float> phases(const Platform& p) {
    if (!p.moving()) return {0.f};
    float cycle = 2.f * p.path.length();
    // Rounding up keeps the spacing at or below the step: a path 100 long has a cycle of 200,
    // giving 13 samples about 15.4 apart. The end of the cycle is left out because it is the same
    // position as distance 0.
    int n = std::max(1, static_cast<int>(std::ceil(cycle / kPathStep)));
    std::vector<float> out;
    for (int k = 0; k < n; ++k) out.push_back(cycle * static_cast<float>(k) / static_cast<float>(n));
    return out;
}

// One bounce from launch (from's corner at the landing), with a second jump at frame secondAt
// (0: none), against to glided phase px along its path at the landing: does it land on to?
bool lands(const Physics& physics, const Platform& from, const engine::Point& launch, const Platform& to,
           float phase, int secondAt) {
    // Steps the jump frame by frame, speed before height. Sideways movement is not simulated: it
    // is checked at the landing as the distance that could have been covered by then.
    const float dt = physics.frameTime;
    // The landing registers up to one frame of fall below the top, so the bounce starts that low.
    float y = launch.y + kRockHeight - physics.bounceSpeed * dt;
    float v = physics.bounceSpeed;
    const float lowest = to.lowestTop();
    // The character leaves the screen completely before reappearing, so one lap is the canvas plus
    // its own width.
    const float circumference = physics.canvasWidth + physics.playerWidth;
    const int frames = static_cast<int>(kLongestAir / dt);
    for (int n = 1; n <= frames; ++n) {
        // The second jump replaces the current speed instead of adding to it, so a late one
        // cancels the fall gathered so far.
        if (n == secondAt) v = physics.bounceSpeed;
        v -= physics.gravity * dt;
        float prev = y;
        y += v * dt;
        // Landings count on the way down alone; a rising character passes through the platform.
        if (prev <= y) continue;
        float t = static_cast<float>(n) * dt;
        // The target keeps moving during the jump, so its position is taken at this frame's time
        // and not at the launch.
        engine::Point d = to.at(phase + physics.moverSpeed * t);
        float top = d.y + kRockHeight;
        // The top must lie between this frame's height and the previous one, the latter raised by
        // the slack. Testing the interval keeps a fast fall from stepping over the top between two
        // frames.
        if (prev + physics.landingSlack >= top && top >= y) {
            // Both intervals reach one player width further left: they are the left-edge positions
            // at which a body that wide still touches the rock.
            float gap = wrappedGap(launch.x - physics.playerWidth, launch.x + from.width,
                                   d.x - physics.playerWidth, d.x + to.width, circumference);
            if (gap <= physics.sideSpeed * t) return true;
        }
        // Once the fall is below the lowest point the target's top can have, no landing can
        // follow. While a second jump is still due the loop goes on, since that jump may bring the
        // character back up.
        if (prev + physics.landingSlack < lowest && n >= secondAt) return false;
    }
    return false;
}

Climb climbFrom(const Physics& physics, const Platform& from, const engine::Point& launch, const Platform& to,
                float phase) {
    // The plain bounce is tried first, so SECOND_JUMP means that a bounce alone fails for this
    // launch and phase.
    if (lands(physics, from, launch, to, phase, 0)) return Climb::BOUNCE;
    for (int at = 1; at <= kLatestSecondJump; at += kSecondJumpStride)
        if (lands(physics, from, launch, to, phase, at)) return Climb::SECOND_JUMP;
    return Climb::NONE;
}

// Platform j is above i for a climb: hops go up (escape: strictly), so no rock is landed on twice.
bool rises(const Platform& from, const Platform& to, bool strictly) {
    return strictly ? to.middleTop() > from.middleTop() : to.middleTop() >= from.middleTop();
}

bool allowed(Climb c, const Platform& from, const Platform& to, const Limits& limits) {
    if (c == Climb::NONE || (c == Climb::SECOND_JUMP && !limits.secondJump)) return false;
    // The rise is measured at its worst, from the lowest position of one to the highest of the
    // other. From a top moving between 100 and 200 to a still one at 500 it counts as 400, even if
    // the climb was found at an easier moment.
    return to.highestTop() - from.lowestTop() <= limits.maxRise;
}

// The platforms of two stacked chunks and the climbs between them: a chunk's own climbs come from
// the chunk, those across the seam are worked out once when first asked for.
class Stack {
public:
    // Nodes are copies, below's first and then above's lifted by below's height, so both share one
    // coordinate system. Physics and the two chunks are held by reference and must outlive the
    // stack.
    Stack(const Physics& physics, const Chunk& below, const Chunk& above)
        : _physics(physics), _below(below), _above(above) {
        for (const auto& p : below.platforms) _nodes.push_back(p);
        for (const auto& p : above.platforms) _nodes.push_back(shifted(p, below.heightPx));
        // -1 marks a climb not yet worked out; it must stay distinct from the Climb values stored
        // here.
        _cross.assign(_nodes.size() * _nodes.size(), -1);
    }
    std::size_t size() const { return _nodes.size(); }
    std::size_t firstAbove() const { return _below.platforms.size(); }
    const Platform& node(std::size_t i) const { return _nodes[i]; }
    // Climbs inside a chunk depend on relative positions, so the chunk's own table still holds
    // after the lift. With 3 platforms below and 2 above, node 4 is above's platform 1, and the
    // climb from node 0 to node 4 crosses the seam and is kept at 0 * 5 + 4.
    Climb climb(std::size_t i, std::size_t j) {
        std::size_t b = firstAbove();
        if (i < b && j < b) return _below.climbs[i][j];
        if (i >= b && j >= b) return _above.climbs[i - b][j - b];
        int& memo = _cross[i * _nodes.size() + j];
        // The namespace is spelled out because the member of the same name hides the free
        // function.
        if (memo < 0) memo = static_cast<int>(mapcheck::climb(_physics, _nodes[i], _nodes[j]));
        return static_cast<Climb>(memo);
    }

private:
    const Physics& _physics;
    const Chunk& _below;
    const Chunk& _above;
    std::vector<Platform> _nodes;
    std::vector<int> _cross;
};

// Which of above's platforms are reached from below's always-placed ones, climbing through the
// always-placed platforms; by-chance platforms are checked but never carry the climb further.
std::vector<bool> reachForward(Stack& stack, const Limits& limits) {
    std::vector<bool> reached(stack.size(), false);
    // Below's always-placed platforms are taken as reached without proof; the loop then adds
    // platforms of above alone.
    for (std::size_t i = 0; i < stack.firstAbove(); ++i) reached[i] = !stack.node(i).byChance;
    // Passes repeat because a platform reached late in one pass may lead to one with a lower
    // index. Entries only turn true, so the loop ends after a pass that adds nothing.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t j = stack.firstAbove(); j < stack.size(); ++j) {
            if (reached[j]) continue;
            for (std::size_t i = 0; i < stack.size(); ++i) {
                const Platform& from = stack.node(i);
                if (!reached[i] || from.byChance || !rises(from, stack.node(j), false)) continue;
                if (allowed(stack.climb(i, j), from, stack.node(j), limits)) {
                    reached[j] = changed = true;
                    break;
                }
            }
        }
    }
    return reached;
}

// Which of below's platforms (by-chance ones too: they may be there) lead into above's always-placed
// ones by a climb through always-placed platforms.
std::vector<bool> escapes(Stack& stack, const Limits& limits) {
    // Works backwards from the goal: above's always-placed platforms start as true, and a platform
    // of below joins once it has a permitted climb to one that is already in. The result is
    // indexed by node, like that of reachForward.
    std::vector<bool> out(stack.size(), false);
    for (std::size_t j = stack.firstAbove(); j < stack.size(); ++j) out[j] = !stack.node(j).byChance;
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < stack.firstAbove(); ++i) {
            if (out[i]) continue;
            for (std::size_t j = 0; j < stack.size(); ++j) {
                const Platform& to = stack.node(j);
                if (!out[j] || to.byChance || !rises(stack.node(i), to, true)) continue;
                if (allowed(stack.climb(i, j), stack.node(i), to, limits)) {
                    out[i] = changed = true;
                    break;
                }
            }
        }
    }
    return out;
}

}  // namespace

engine::Point Platform::at(float distance) const {
    float length = path.length();
    // A still platform has no direction to divide by, and fmod with a zero cycle would give NaN.
    if (length == 0.f) return start;
    // Folds the distance into one there-and-back cycle. On a path 100 long, distance 130 is past
    // the turn, so it lies 200 - 130 = 70 along.
    float d = std::fmod(distance, 2.f * length);
    float along = d <= length ? d : 2.f * length - d;
    return start + path * (along / length);
}

float Platform::lowestTop() const {
    // The path may run downwards, as those built by loadChunk do, so both ends are compared.
    return std::min(start.y, start.y + path.y) + kRockHeight;
}

float Platform::highestTop() const {
    return std::max(start.y, start.y + path.y) + kRockHeight;
}

// Steps a single bounce the way lands does, without sideways movement or a second jump. Returns
// the seconds until the character falls onto a surface rise above the launch surface, or -1 if it
// cannot get there or 10 seconds pass.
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

Climb climb(const Physics& physics, const Platform& from, const Platform& to) {
    // Two full bounces are the most any climb can gain.
    float apex = physics.bounceSpeed * physics.bounceSpeed / (2.f * physics.gravity);
    // A cheap refusal before sampling, measured at the most favourable positions. With bounce
    // speed 1000 and gravity 1000 the apex is 500, so a target more than 1048 above is given up at
    // once.
    if (to.lowestTop() - from.highestTop() > 2.f * apex + kRockHeight) return Climb::NONE;
    // From a solid platform the character waits for the moment that suits it: the easiest combination
    // counts. From one that may break it has one bounce against wherever the target is: the hardest.
    const bool hardest = from.oneLanding;
    // The search starts at the opposite extreme and moves towards the answer. The comparisons
    // below rely on the enum running from BOUNCE through SECOND_JUMP to NONE, easiest first.
    Climb result = hardest ? Climb::BOUNCE : Climb::NONE;
    for (float s : phases(from))
        for (float phase : phases(to)) {
            Climb c = climbFrom(physics, from, from.at(s), to, phase);
            if (hardest ? c > result : c < result) result = c;
            // Nothing can be harder than NONE or easier than BOUNCE, so the remaining pairs of
            // positions cannot change the result.
            if (result == (hardest ? Climb::NONE : Climb::BOUNCE)) return result;
        }
    return result;
}

// Problems are collected in chunk.errors instead of stopping at the first. Just two end the load
// early, a map that does not parse and one the game refuses; those chunks come back without
// platforms or climbs.
Chunk loadChunk(const std::string& path, const Physics& physics) {
    Chunk chunk;
    std::size_t slash = path.rfind('/');
    chunk.name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto fail = [&](std::string message) { chunk.errors.push_back(chunk.name + ": " + message); };

    TiledMapInfo* info = nullptr;
    {
        // The capture lives for this block alone, so it covers the reader's messages and nothing
        // logged by the later checks.
        engine::LogCapture capture;
        info = TiledMapInfo::create(path);
        for (const auto& line : capture.lines()) fail("reader logged \"" + line + "\"");
    }
    if (!info) {
        fail("does not parse");
        return chunk;
    }
    // Both ways out from here release info again. The chunk keeps numbers and strings of its own,
    // so nothing in it points into the map.
    info->retain();
    const std::string refused = chunkMapProblem(*info);
    if (!refused.empty()) {
        fail("the game refuses it: " + refused);
        info->release();
        return chunk;
    }

    if (info->mapOrientation != TMX_ORIENTATION_ORTHO) fail("not orthogonal");
    if (info->mapTileSize.width != kTile || info->mapTileSize.height != kTile)
        fail(format("tiles are %gx%g, not 40x40", info->mapTileSize.width, info->mapTileSize.height));
    if (info->mapSizeInTiles.width != kColumns)
        fail(format("%g columns, not 16", info->mapSizeInTiles.width));
    chunk.rows = static_cast<int>(info->mapSizeInTiles.height);
    // Comparing the truncated count with the original catches a fractional height as well as one
    // out of range.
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
            // The mask strips the flip flags stored in the high bits. Id 0 is an empty cell, and
            // one bad tile per layer is enough for a report.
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
            // Touching the map's border is allowed. Objects refused here or for a bad "special"
            // are skipped, while a bad "prob" or "rectType" is reported and the object is still
            // examined.
            if (x < 0 || x + w > 640 || y < 0 || y + h > chunk.heightPx || w <= 0 || h <= 0) {
                fail(where + format(": %gx%g rectangle is not inside the map", w, h));
                continue;
            }
            engine::Rect rect(x, y, w, h);
            // Counts by-chance objects of every kind, including coin grids and those with special
            // 0.
            if (prob) ++chunk.chanceObjects;
            if (special == 0) {
                if (!prob) fail(where + ": places nothing (special 0 without prob)");
                continue;
            }
            if (special == 3) {
                coinRects.emplace_back(rect, where);
                ++chunk.coinGrids;
                continue;
            }

            Platform p;
            p.byChance = prob != 0;
            p.breaking = special == 2;
            float pw = w, ph = h;
            engine::Point start(x, y);
            engine::Point path(0, 0);
            // For these types the object is the area the rock travels through, from an upper
            // corner down to the opposite lower one. A 256x48 rock in a 400x240 object starts 192
            // above y; type 1 starts at x with path (144, -192), type 2 at x + 144 with path
            // (-144, -192).
            if (rectType == 1 || rectType == 2) {
                pw = number(o, "rectWidth") * kTile;
                ph = number(o, "rectHeight") * kTile;
                if (pw <= 0 || ph <= 0 || pw > w || ph > h) {
                    fail(where + ": rectWidth/rectHeight must fit inside the object");
                    continue;
                }
                start.y = y + h - ph;
                if (rectType == 2) start.x = x + w - pw;
                path = engine::Point(rectType == 1 ? w - pw : -(w - pw), -(h - ph));
            }
            if (ph != kRockHeight) fail(where + format(": a platform is 48 high, not %g", ph));
            if (special == 1) {
                // An ordinary rock is drawn as a full slot but checked at its narrowest. The slot
                // edge must be saved before start.x is shifted: a slot at 0 gives a rock from 96
                // to 160.
                if (pw != kSlot) fail(where + format(": a rock fills a 256-px slot, not %g", pw));
                p.width = kNarrowWidth;
                p.slot = start.x;
                start.x += kNarrowShift;
            } else {
                // Half the unused slot width lies on either side: a breaking rock 176 wide at x 40
                // has 40 to spare and its slot starts at 0. The canvas limits are applied to still
                // rocks alone.
                float slotX = start.x - (kSlot - pw) / 2;
                if (pw > kSlot || (rectType == 0 && (slotX < 0 || slotX + kSlot > 640)))
                    fail(where + ": a breaking rock sits centred in a 256-px slot inside the canvas");
                p.width = pw;
                p.slot = slotX;
            }
            // For a moving platform this is the upper end of its path. checkFirstChunk compares it
            // with the drop limit.
            p.recordY = start.y;
            p.start = start;
            p.path = path;
            p.label = format("%s%s at row %g, x %g", p.moving() ? "moving " : "",
                             p.breaking ? "breaking rock" : "rock", y / kTile, x);
            chunk.platforms.push_back(p);
            // The whole object rectangle is stored, so a coin grid may not touch any of the area a
            // moving platform is given.
            platformRects.push_back(rect);
        }
    }
    // Coins wait until all groups are read, because a platform may come after the grid it
    // overlaps.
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
    std::size_t n = chunk.platforms.size();
    // The table is indexed [from][to]; the diagonal stays NONE, so a platform is not a climb to
    // itself.
    chunk.climbs.assign(n, std::vector<Climb>(n, Climb::NONE));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j) chunk.climbs[i][j] = climb(physics, chunk.platforms[i], chunk.platforms[j]);
    return chunk;
}

// Both searches share one stack, so a climb across the seam worked out by the first is reused by
// the second. deadEnds holds indices into below's platforms, unreached into above's.
Seam checkSeam(const Physics& physics, const Chunk& below, const Chunk& above, const Limits& limits) {
    Stack stack(physics, below, above);
    std::vector<bool> reached = reachForward(stack, limits);
    std::vector<bool> escaped = escapes(stack, limits);
    Seam seam;
    for (std::size_t i = 0; i < stack.firstAbove(); ++i)
        if (!escaped[i]) seam.deadEnds.push_back(i);
    for (std::size_t j = stack.firstAbove(); j < stack.size(); ++j) {
        if (!reached[j]) {
            seam.unreached.push_back(j - stack.firstAbove());
            continue;
        }
        // A climb needs the second jump when no bounce from a reached platform lands there.
        bool byBounce = false;
        // Repeats the conditions of reachForward but accepts BOUNCE alone. By-chance platforms of
        // above are counted as targets too, though not as sources.
        for (std::size_t i = 0; i < stack.size() && !byBounce; ++i) {
            const Platform& from = stack.node(i);
            byBounce = reached[i] && !from.byChance && rises(from, stack.node(j), false) &&
                       stack.climb(i, j) == Climb::BOUNCE &&
                       allowed(Climb::BOUNCE, from, stack.node(j), limits);
        }
        if (!byBounce) ++seam.secondJumps;
    }
    return seam;
}

std::vector<std::string> checkFirstChunk(const Physics& physics, const Chunk& chunk, const Limits& limits) {
    // The floor is modelled as a chunk with one canvas-wide platform, so that Stack and
    // reachForward work on it unchanged.
    Chunk floor;
    floor.name = "floor";
    Platform ground;
    ground.label = "floor";
    ground.width = physics.canvasWidth;
    // The character can wait on the floor for a good moment, so climb takes the easiest
    // combination from here.
    ground.oneLanding = false;
    floor.platforms.push_back(ground);
    floor.climbs.assign(1, std::vector<Climb>(1, Climb::NONE));
    Chunk kept = chunk;
    kept.platforms.clear();
    std::vector<std::size_t> index;
    // Dropped platforms must go before the search, or they would carry climbs that the first chunk
    // does not offer. index maps the kept ones back to the chunk's numbering.
    for (std::size_t i = 0; i < chunk.platforms.size(); ++i)
        if (chunk.platforms[i].recordY > kFirstChunkDrop) {
            kept.platforms.push_back(chunk.platforms[i]);
            index.push_back(i);
        }
    kept.climbs.assign(index.size(), std::vector<Climb>(index.size()));
    // Climbs between kept platforms are copied from the chunk's table, which avoids simulating
    // them again.
    for (std::size_t a = 0; a < index.size(); ++a)
        for (std::size_t b = 0; b < index.size(); ++b) kept.climbs[a][b] = chunk.climbs[index[a]][index[b]];
    Stack stack(physics, floor, kept);
    std::vector<bool> reached = reachForward(stack, limits);
    std::vector<std::string> problems;
    for (std::size_t j = stack.firstAbove(); j < stack.size(); ++j)
        if (!reached[j])
            problems.push_back("first chunk " + chunk.name + ": " + stack.node(j).label +
                               " cannot be reached from the floor");
    return problems;
}

// Takes the smallest rise into each always-placed platform from a lower one, then the largest of
// these. If one rock can be climbed to with rises of 120 or 300 and another with 200, the result
// is 200.
float hardestClimb(const Chunk& chunk) {
    float hardest = 0.f;
    for (std::size_t j = 0; j < chunk.platforms.size(); ++j) {
        const Platform& to = chunk.platforms[j];
        if (to.byChance) continue;
        // Stays -1 when no climb from a lower platform in this chunk leads here; the max below
        // then leaves the result as it was.
        float easiest = -1.f;
        for (std::size_t i = 0; i < chunk.platforms.size(); ++i) {
            const Platform& from = chunk.platforms[i];
            if (i == j || from.byChance || from.highestTop() >= to.lowestTop()) continue;
            if (chunk.climbs[i][j] == Climb::NONE) continue;
            float rise = to.lowestTop() - from.highestTop();
            if (easiest < 0.f || rise < easiest) easiest = rise;
        }
        hardest = std::max(hardest, easiest);
    }
    return hardest;
}

int overhangs(const Chunk& chunk) {
    int count = 0;
    for (const auto& low : chunk.platforms)
        for (const auto& high : chunk.platforms) {
            if (low.moving() || high.moving() || low.byChance || high.byChance) continue;
            float rise = high.lowestTop() - low.lowestTop();
            // Demanding a positive rise skips a platform paired with itself and counts a pair in
            // one order alone. Slots are compared instead of rock edges, so the rocks' widths do
            // not matter.
            count += rise > 0.f && rise < kHeadroom && std::fabs(high.slot - low.slot) < kSideStep;
        }
    return count;
}

}  // namespace mapcheck
