// The game's fixed tables (upgrade prices and values, fever coin patterns) and the counters of
// the run in progress.
#pragma once

#include <vector>

/// One line of a fever coin pattern: a coin in every true column (0 left to 14 right).
struct _stFeverLinePattern {
    static constexpr int COLUMNS = 15;
    bool columns[COLUMNS] = {};
};

/// A pattern's lines, line 0 at the top; the lines are shared, not owned, by copies.
using FeverPattern = std::vector<_stFeverLinePattern*>;

class GameData {
public:
    GameData() = default;
    /// Frees the pattern lines.
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    /// Builds the four fever patterns.
    void init();

    /// Coins to raise an item from step to step + 1 (0 at the top step and for other values).
    static int stepToUpgradeCoin(int step);
    static int springStepToUpgradeCoin(int step) { return stepToUpgradeCoin(step); }
    static int shieldStepToUpgradeCoin(int step) { return stepToUpgradeCoin(step); }
    static int magnetStepToUpgradeCoin(int step) { return stepToUpgradeCoin(step); }
    static int feverStepToUpgradeCoin(int step) { return stepToUpgradeCoin(step); }
    /// Extra item seconds an upgrade step gives (0.5 per step, 0 outside 1 to 5).
    static float stepToValue(int step);
    static float springStepToValue(int step) { return stepToValue(step); }
    static float shieldStepToValue(int step) { return stepToValue(step); }
    static float magnetStepToValue(int step) { return stepToValue(step); }
    static float feverStepToValue(int step) { return stepToValue(step); }

    /// A uniformly random pattern index from a freshly seeded MT19937.
    int getFeverPatternIndex() const;
    /// A copy of the pattern's line list; an index outside the list throws std::out_of_range.
    FeverPattern getFeverPattern2(int index) const;
    /// The number of patterns (4 after init).
    int getFeverPatternCount() const { return static_cast<int>(feverPatterns.size()); }

    /// Draws an index in [0, count - 1] from a value source by the rejection rule of the pattern
    /// choice (exposed so the rule can be checked against a known stream).
    template <typename Source>
    static int uniformIndex(Source& next, int count);

    int runCoins = 0;
    unsigned travelMeter = 0;
    bool feverLetters[4] = {false, false, false, false};
    int monsterKills = 0;
    int continueCount = 0;
    std::vector<FeverPattern> feverPatterns;
};

template <typename Source>
int GameData::uniformIndex(Source& next, int count) {
    if (count <= 0) return 0;
    const unsigned long long range = static_cast<unsigned long long>(count);
    const unsigned long long scale = 0xFFFFFFFFull / range;
    unsigned long long value;
    do {
        value = static_cast<unsigned long long>(next());
    } while (value >= range * scale);
    return static_cast<int>(value / scale);
}
