// Plays the game by itself for --autopilot, with only what a person has: touches at screen
// positions, the tilt and the back key. It looks at the running scene (the world layer, the open
// popup) to decide, as a player looks at the screen, and never calls into the game.
#pragma once

#include "desktop/TiltInput.h"
#include "desktop/pilot/PilotPlanner.h"
#include "engine/base/Types.h"

class GameTiledLayer;
namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace desktop {

class Autopilot {
public:
    struct Options {
        /// Pay for a continue when the coins cover the price (otherwise always "no").
        bool continueWithCoins = false;
        /// Seconds a new screen is looked at before its button is pressed.
        double reactionTime = 0.5;
        /// Seconds before the first touch of a run and before dismissing the tutorial.
        double runStartDelay = 0.4;
    };

    /// What the pilot has done so far, for reports and tests.
    struct Stats {
        int runsStarted = 0;   // jumps off the floor
        int landings = 0;      // bounces on a platform or a monster
        int secondJumps = 0;   // mid-air touches that jumped
        int tutorialTaps = 0;  // touches that dismissed the tutorial
        int continuesPaid = 0;
        int continuesDeclined = 0;
        int restarts = 0;        // restart presses on the result screen
        int titlePlays = 0;      // play presses on the title menu
        unsigned bestMeter = 0;  // highest meter seen in any run
    };

    /// Touch id the pilot's finger uses.
    static constexpr int kTouchId = 9;
    /// Seconds a tap is held down.
    static constexpr double kTapHold = 0.05;

    Autopilot() = default;
    explicit Autopilot(const Options& options) : _options(options) {}

    /// Looks at the screen and acts for dt seconds: taps through the view, steers the tilt.
    void update(double dt, TiltInput& tilt);
    const Stats& stats() const { return _stats; }

    /// The stick position that makes TiltInput head for tilt (its dead zone undone), in -1..1.
    static double stickFor(double tilt);

private:
    void playPopup(engine::Node* popup, int type);
    void playWorld(GameTiledLayer* world, double dt);
    void steer(double tilt) { _hand = tilt; }
    void tap(const engine::Vec2& viewPoint);
    void tapNode(engine::Node* node);
    void tapWorld();
    void pressBack();
    void releaseFinger();
    bool settledFor(double seconds) const { return _screenTime >= seconds; }

    Options _options;
    Stats _stats;
    double _clock = 0.0;
    // the finger
    bool _holding = false;
    double _releaseAt = 0.0;
    engine::Vec2 _held;
    bool _tappedThisFrame = false;
    // what is on screen, and since when
    const void* _screen = nullptr;
    int _screenType = -1;
    double _screenTime = 0.0;
    bool _screenDone = false;
    // the run
    const void* _player = nullptr;
    bool _onFloor = false;
    float _lastVy = 0.f;
    PilotPlanner _planner;
    double _hand = 0.0;        // where the hand is heading, in g
    double _reading = 0.0;     // the tilt the game last got
    bool _readingDue = false;  // the tilt is read this frame
};

}  // namespace desktop
