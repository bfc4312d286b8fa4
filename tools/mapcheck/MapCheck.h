// Chunk map validation: format, object properties, slots and reachability with the character's physics.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "game/GameTiledLayer.h"
#include "game/PlayerNode.h"

namespace mapcheck {

/// The character's movement as the world layer runs it.
struct Physics {
    float bounceSpeed = PlayerNode::kJumpSpeed;                        // px/s upward after a landing
    float gravity = PlayerNode::kGravity;                              // px/s^2
    float sideSpeed = static_cast<float>(GameTiledLayer::kTiltSpeed);  // px/s at full tilt
    float frameTime = 1.f / 60.f;                                      // the game's frame interval
    float playerWidth = 50.f;
    float canvasWidth = 640.f;
    float landingSlack = 3.f;  // the landing test starts 3 px above the previous position
};

/// One platform as the narrowest placement the generator can make of its object.
struct Platform {
    std::string label;                     // e.g. "rock at row 12, x 128"
    float width = 0.f;                     // narrowest width
    std::vector<engine::Point> positions;  // lower-left corners along its path (one for a still rock)
    bool brittle = false;                  // breaks after one landing
    bool byChance = false;                 // "prob": may be absent
    bool moving = false;
    float recordY = 0.f;  // the y the generator compares with its row limits

    float lowestTop() const;
    float highestTop() const;
};

/// A chunk map as the checker sees it.
struct Chunk {
    std::string name;
    int rows = 0;
    float heightPx = 0.f;
    std::vector<Platform> platforms;
    int coinGrids = 0;
    int sparks = 0;
    std::vector<std::string> errors;
};

/// Reads one TMX file with the game's reader and checks its format, properties and placement.
Chunk loadChunk(const std::string& path);

/// Time from the bounce until the character lands on a top rise px above the launch top, or a negative
/// value when the bounce never carries it that high.
float landingTime(const Physics& physics, float rise);

/// Whether a bounce on from (at any of its positions, or every one when it breaks) reaches to.
bool canReach(const Physics& physics, const Platform& from, const Platform& to, float maxRise);

struct Limits {
    float maxRise = 1e9f;  // design cap on the rise of one bounce (gentle maps)
};

/// Indices of above's platforms that cannot be reached when above is stacked on below (shifted up by
/// below's height); below's platforms that are always placed are taken as reached.
std::vector<std::size_t> checkSeam(const Physics& physics, const Chunk& below, const Chunk& above,
                                   const Limits& limits);

/// Problems with the first chunk of a run: the floor (tops at 40 and 48) and the objects above y 80.
std::vector<std::string> checkFirstChunk(const Physics& physics, const Chunk& chunk, const Limits& limits);

/// Hardest single climb (px between tops) that the map's own platforms need, for the report.
float hardestClimb(const Physics& physics, const Chunk& chunk);

}  // namespace mapcheck
