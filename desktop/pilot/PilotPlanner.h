// The autopilot's judgement during a climb: what it sees of the world each frame, how it expects
// things to move, and where it decides to land. It predicts every monster from its own motion and
// the motion of the platform under it, checks each way down against those predictions with the
// game's contact and stomp rules, and weighs the second jump.
#pragma once

#include <vector>

class GameTiledLayer;
class MonsterNode;
class TileNode;

namespace desktop {

class PilotPlanner {
public:
    struct Decision {
        double tilt = 0.0;        // where the hand heads, in g
        bool secondJump = false;  // touch now for the second jump
    };

    /// Before the first jump: where to slide along the floor, and whether to jump now
    /// (secondJump: the touch that leaves the floor).
    Decision leaveFloor(GameTiledLayer* world, double reading, float dt);
    /// Forgets what it has seen (a new run).
    void reset();
    /// Looks at the world after a frame of dt seconds and decides. reading is the tilt the game
    /// last got; mayJump says whether a touch now would give the second jump; readingDue whether
    /// the tilt is read this frame (between readings the hand's course stands, and so does the plan).
    Decision decide(GameTiledLayer* world, double reading, bool mayJump, float dt, bool readingDue);

private:
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Platform {
        const TileNode* node;
        Box box;
        float vx, vy;
        bool breakable, moving;
        bool crumbling;  // a breaking rock on its way down: no landing, but still in the way
        int rider;       // index into _mobs of the living monster standing here, or -1
    };
    struct Mob {
        const MonsterNode* node = nullptr;
        Box box{};
        float vx = 0.f, vy = 0.f;  // what it rides (slimes), px/s
        float lo = 0.f, hi = 0.f;  // walkers: the range its left side paces along
        float walk = 0.f;          // walkers: signed pacing speed
        float roam = 0.f;          // wandering slimes: how far it may stray per second
        bool stompable = false;
        float previousTop = 0.f;  // its top before its last step, as the stomp rule reads it
    };
    struct Item {
        float cx, cy, reach;  // centre and pick-up distance
        float bonus;
    };
    struct Landing {
        float top;
        int platform, mob;
    };
    struct Seen {
        const void* node;
        float x, y;
    };
    struct Plan {
        int platform = -1, mob = -1;  // what it lands on
        float top = 0.f, landIn = 0.f, dx = 0.f;
        bool reachable = false, safe = false;
        float hitIn = 0.f;  // unsafe: seconds until the first contact
        float score = -1e9f;
    };
    // A way down as the hand and the game would make it.
    struct Path {
        float missedBy = 0.f;
        bool safe = true;
        float hitIn = 0.f;
        float bonus = 0.f;
        float vxAtEnd = 0.f;      // the sideways speed at the landing
        bool landsEarly = false;  // another platform's top is crossed first
        float landX = 0.f;        // where the hand gets the character by the landing
    };

    void look(GameTiledLayer* world, float dt);
    Decision think(float x, float y, float vy, bool mayJump);
    Plan choose(float x, float y, float vy) const;
    void consider(int platform, int mob, const Box& box, float vx, float vy, float x, float y, float pvy,
                  Plan& best, Plan& fallback) const;
    // target: the platform aimed at (-1 a monster, -2 none: a dodge, where any bounce will do).
    Path follow(float x, float y, float vy, float dx, float landIn, int target, int prey, bool collect) const;
    // Seconds after a landing at time from until the bounce meets a monster, or -1.
    float riseMeets(float x, float vx, float top, float from, int ignored) const;
    bool stompComing(float x, float y, float previousY) const;
    Box mobAt(const Mob& m, float t) const;
    bool touches(float px, float py, const Box& m, float margin) const;
    void track(const void* node, float x, float y, float dt, float* vx, float* vy);

    // the character, as seen this frame
    float _w = 50.f, _h = 90.f, _period = 690.f;
    double _reading = 0.0;
    float _safeFor = 0.f;  // seconds monsters cannot hurt it (grace, shield)
    std::vector<Platform> _platforms;
    std::vector<Mob> _mobs;
    std::vector<Item> _items;
    std::vector<Landing> _landings;  // every platform and stompable monster, highest first
    // where things were last frame, sorted by node, to tell their speed
    std::vector<Seen> _seen, _seenNext;
    double _lastOffset = 0.0;  // how far the camera had climbed past mid-screen
    float _scrolled = 0.f;     // and how far it moved this frame
    const void* _target = nullptr;
    double _course = 0.0;  // the tilt decided at the last reading
    // how long the climb has stood still, and whether that is long enough to press on
    unsigned _meter = 0;
    float _stillFor = 0.f;
    bool _pressed = false;
};

}  // namespace desktop
