// Watches the world after every step and keeps what a report on a session needs: how high each
// run climbed, every death with its cause and the chunk map it happened in, and continues. It only looks, so
// it reports the same on a run and on its replay.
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

    /// Looks at the running scene once; call after every step.
    void observe();
    /// Highest meter of each run, in order (a restart begins a new run, a continue does not).
    const std::vector<unsigned>& runHeights() const { return _heights; }
    const std::vector<Death>& deaths() const { return _deaths; }
    int continues() const { return _continues; }
    /// The report: a summary line, then one line per death.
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
};

}  // namespace desktop
