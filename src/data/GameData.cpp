// Upgrade tables and the fever coin patterns.
#include "data/GameData.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "KZEngine/RandomSeed.h"

namespace {
const int kUpgradeCoins[] = {2000, 4000, 7000, 10000, 14000};

_stFeverLinePattern* makeLine(std::initializer_list<std::pair<int, int>> spans) {
    auto* line = new _stFeverLinePattern();
    for (const auto& span : spans) {
        for (int c = std::max(span.first, 0); c <= std::min(span.second, _stFeverLinePattern::COLUMNS - 1);
             ++c)
            line->columns[c] = true;
    }
    return line;
}

// Two columns of blocks widening into a full band, then back.
FeverPattern buildPattern0() {
    FeverPattern lines;
    for (int i = 0; i < 41; ++i) {
        if (i % 2 == 1)
            lines.push_back(makeLine({}));
        else if (i <= 8 || i >= 30)
            lines.push_back(makeLine({{3, 5}, {9, 11}}));
        else if (i <= 18)
            lines.push_back(makeLine({{0, 2}, {12, 14}}));
        else
            lines.push_back(makeLine({{0, 14}}));
    }
    return lines;
}

// Two diamonds: three-column strokes moving out from the middle column and back.
FeverPattern buildPattern1() {
    FeverPattern lines;
    for (int i = 0; i < 49; ++i) {
        if (i % 2 == 1) {
            lines.push_back(makeLine({}));
            continue;
        }
        int m = (i / 2) % 12;
        int o = std::min(m, 12 - m);
        lines.push_back(makeLine({{6 - o, 8 - o}, {6 + o, 8 + o}}));
    }
    return lines;
}

// Two arrows pointing up: a widening head over a three-column shaft.
FeverPattern buildPattern2() {
    FeverPattern lines;
    for (int i = 0; i < 43; ++i) {
        if (i % 2 == 1) {
            lines.push_back(makeLine({}));
            continue;
        }
        int j = (i / 2) % 11;
        if (j == 0)
            lines.push_back(makeLine({{7, 7}}));
        else if (j <= 5)
            lines.push_back(makeLine({{7 - j, 7 + j}}));
        else
            lines.push_back(makeLine({{6, 8}}));
    }
    return lines;
}

// The letters T, L, E, V from the top down, so a climber meets V first. Strokes are two or three
// columns thick inside columns 2 to 12; each letter's vertical extent is its band of lines.
FeverPattern buildPattern3() {
    FeverPattern lines;
    // T, lines 0-9: a two-line bar over a three-column stem.
    for (int i = 0; i < 2; ++i) lines.push_back(makeLine({{2, 12}}));
    for (int i = 2; i < 10; ++i) lines.push_back(makeLine({{6, 8}}));
    // L, lines 10-22: a stem down the left and a short foot.
    for (int i = 10; i < 21; ++i) lines.push_back(makeLine({{2, 4}}));
    for (int i = 21; i < 23; ++i) lines.push_back(makeLine({{2, 8}}));
    // E, lines 23-33: set two columns right of the L so the foot and the top bar read as two
    // strokes; full top and bottom bars, a shorter middle bar.
    for (int i = 23; i < 25; ++i) lines.push_back(makeLine({{4, 12}}));
    for (int i = 25; i < 27; ++i) lines.push_back(makeLine({{4, 6}}));
    for (int i = 27; i < 29; ++i) lines.push_back(makeLine({{4, 10}}));
    for (int i = 29; i < 32; ++i) lines.push_back(makeLine({{4, 6}}));
    for (int i = 32; i < 34; ++i) lines.push_back(makeLine({{4, 12}}));
    // V, lines 34-47: two strokes closing in one column every few lines to a point.
    for (int i = 34; i < 48; ++i) {
        int o = (i - 34) * 5 / 14;
        lines.push_back(makeLine({{2 + o, 4 + o}, {10 - o, 12 - o}}));
    }
    return lines;
}
}  // namespace

GameData::~GameData() {
    for (FeverPattern& pattern : feverPatterns) {
        for (_stFeverLinePattern* line : pattern) delete line;
    }
}

void GameData::init() {
    if (!feverPatterns.empty()) return;  // built once
    feverPatterns.push_back(buildPattern0());
    feverPatterns.push_back(buildPattern1());
    feverPatterns.push_back(buildPattern2());
    feverPatterns.push_back(buildPattern3());
}

int GameData::stepToUpgradeCoin(int step) {
    if (step < 0 || step >= static_cast<int>(sizeof kUpgradeCoins / sizeof kUpgradeCoins[0])) return 0;
    return kUpgradeCoins[step];
}

float GameData::stepToValue(int step) {
    if (step < 1 || step > 5) return 0.0f;
    return 0.5f * static_cast<float>(step);
}

int GameData::getFeverPatternIndex() const {
    std::mt19937 generator(kzRandomDeviceValue());
    return uniformIndex(generator, getFeverPatternCount());
}

FeverPattern GameData::getFeverPattern2(int index) const {
    if (index < 0) throw std::out_of_range("fever pattern index");
    return feverPatterns.at(static_cast<std::size_t>(index));
}
