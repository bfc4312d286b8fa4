// Chunk map validation: format, object properties, slots and reachability with the character's physics.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"
#include "game/TileMoveNode.h"

namespace mapcheck {

/// The character's movement as the world layer runs it.
struct Physics {
    float bounceSpeed = PlayerNode::kJumpSpeed;  // px/s upward after a landing or a second jump
    float gravity = PlayerNode::kGravity;        // px/s^2
    float sideSpeed = static_cast<float>(GameTiledLayer::kTiltSpeed);  // px/s at full tilt
    float moverSpeed = TileMoveNode::kMoveSpeed;                       // px/s along a moving platform's path
    float frameTime = 1.f / 60.f;                                      // the game's frame interval
    float playerWidth = 50.f;
    float canvasWidth = 640.f;
    float landingSlack = 3.f;  // the landing test starts 3 px above the previous position
};

/// One platform as the narrowest placement the generator can make of its object.
struct Platform {
    std::string label;       // e.g. "rock at row 12, x 128"
    float width = 0.f;       // narrowest width
    float slot = 0.f;        // left edge of the 256-px slot it is centred in
    engine::Point start;     // lower-left corner where it is placed
    engine::Point path;      // how far it glides before it turns back ((0, 0) for a still rock)
    bool oneLanding = true;  // may break: the character gets one bounce from it, no waiting
    bool breaking = false;   // always a breaking rock ("special" 2)
    bool byChance = false;   // "prob": may be absent
    float recordY = 0.f;     // the y the generator compares with its row limits

    bool moving() const { return path.x != 0.f || path.y != 0.f; }
    /// Its lower-left corner after it has glided distance px (there and back along its path).
    engine::Point at(float distance) const;
    float lowestTop() const;
    float highestTop() const;
    float middleTop() const { return (lowestTop() + highestTop()) / 2.f; }
};

/// How the character gets from one platform to another, easiest first.
enum class Climb { BOUNCE, SECOND_JUMP, NONE };

/// A chunk map as the checker sees it, with the climbs between its own platforms.
struct Chunk {
    std::string name;
    int rows = 0;
    float heightPx = 0.f;
    std::vector<Platform> platforms;
    std::vector<std::vector<Climb>> climbs;  // [from][to]
    int coinGrids = 0;
    int chanceObjects = 0;  // objects with "prob"
    std::vector<std::string> errors;
};

/// Reads one TMX file with the game's reader, checks its format, properties and placement, and
/// works out the climbs between its platforms.
Chunk loadChunk(const std::string& path, const Physics& physics = {});

/// Time from the bounce until the character lands on a top rise px above the launch top, or a negative
/// value when the bounce never carries it that high.
float landingTime(const Physics& physics, float rise);

/// Whether the character gets from a landing on from onto to. From a platform that may break it
/// has one bounce, whatever a moving target is doing at that moment; from a solid one it may wait.
/// The second jump counts when the bounce alone does not do it.
Climb climb(const Physics& physics, const Platform& from, const Platform& to);

struct Limits {
    float maxRise = 1e9f;    // design cap on the rise of one bounce (gentle maps)
    bool secondJump = true;  // whether a climb may need the second jump
};

/// What stacking one chunk on another does to a climb through both.
struct Seam {
    std::vector<std::size_t> unreached;  // above's platforms no climb reaches
    std::vector<std::size_t> deadEnds;   // below's platforms from which no climb leads into above
    int secondJumps = 0;                 // above's platforms that only a second jump reaches
};

/// Climbs through below into above (shifted up by below's height). below's platforms that are always
/// placed are taken as reached; climbs go upward only, so no rock is landed on twice.
Seam checkSeam(const Physics& physics, const Chunk& below, const Chunk& above, const Limits& limits);

/// Problems with the first chunk of a run: the floor (solid, tops at 40 and 48) and the objects above
/// y 80.
std::vector<std::string> checkFirstChunk(const Physics& physics, const Chunk& chunk, const Limits& limits);

/// Hardest single climb (px between tops) that the map's own platforms need, for the report.
float hardestClimb(const Chunk& chunk);

/// Pairs of still rocks where one is less than 300 px above the other and less than 192 px to its
/// side: a bounce from the lower comes up through the upper, and through a monster standing on it.
int overhangs(const Chunk& chunk);

}  // namespace mapcheck
