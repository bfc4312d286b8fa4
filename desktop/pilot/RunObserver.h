// Watches the world after every step and keeps what a report on a session needs: how high each
// run climbed, every death with its cause and the chunk map it happened in, continues, and climbs
// that stopped. It only looks, so it reports the same on a run and on its replay.
#pragma once

#include <string>
#include <utility>
#include <vector>

class GameTiledLayer;

namespace desktop {

class RunObserver {
public:
    struct Death {
        int run;            // 1 for the first run of the session
        unsigned meter;     // the meter when it happened
        std::string map;    // the chunk map at the character's height ("" below the first)
        std::string cause;  // "fall", "walker", "slime", "slime on a mover", "ball", "?"
    };

    struct Stop {
        int run;
        unsigned meter;
    };
    /// Steps of play (a run under way: not paused, not on the floor, not dying) in which the meter
    /// does not rise after which the climb counts as stopped: a minute, when no player of the game
    /// bounces in place that long.
    static constexpr int kStillSteps = 3600;

    /// Looks at the running scene once; call after every step. True when the climb has just been
    /// seen to stop (stops().back() says where).
    bool observe();
    /// Highest meter of each run, in order (a restart begins a new run, a continue does not).
    const std::vector<unsigned>& runHeights() const { return _heights; }
    const std::vector<Death>& deaths() const { return _deaths; }
    int continues() const { return _continues; }
    const std::vector<Stop>& stops() const { return _stops; }
    /// The line that tells of a stop.
    static std::string describe(const Stop& stop);
    /// The report: a summary line, then one line per death and one per stop.
    std::vector<std::string> report() const;

private:
    std::string mapAt(int row) const;
    static std::string causeOf(GameTiledLayer* world);

    const void* _player = nullptr;
    bool _onFloor = false, _dying = false;
    int _landingRow = 0;
    float _lastVy = 0.f;
    std::vector<std::pair<int, std::string>> _maps;  // where each chunk map of the run begins, by row
    std::vector<unsigned> _heights;
    std::vector<Death> _deaths;
    int _continues = 0;
    int _stillSteps = 0;  // steps of play since the meter last rose
    unsigned _meter = 0;
    std::vector<Stop> _stops;
};

}  // namespace desktop
