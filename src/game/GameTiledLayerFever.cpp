// GameTiledLayer: fever mode. The start clears the world above the screen and rewinds the row
// counter; each request then lays one line of a coin pattern, bottom line first.
#include "data/GameData.h"
#include "game/GameTiledLayer.h"
#include "game/ItemNode.h"
#include "game/MonsterNode.h"
#include "game/PlayerNode.h"
#include "game/TileNode.h"

float GameTiledLayer::feverRowScreenY() const {
    const float s = static_cast<float>(scrollHeight - kCenterY);
    const float row = static_cast<float>(laidRows) * kRowHeight;
    return s < 0.f ? row + kCenterY : row - s;
}

void GameTiledLayer::feverStartHandler(KZEvent*) {
    if (!player) return;
    if (GameData* game = gameData())
        for (bool& letter : game->feverLetters) letter = false;
    player->actionFerver();

    // The chunk map in progress is abandoned.
    deletePendingObjects();
    currentMap = nullptr;

    // Rewind the rows laid beyond the top of the screen.
    const float screenTop = static_cast<float>(travelMeter) * kRowHeight + kCenterY;
    const int k = static_cast<int>((static_cast<float>(laidRows) * kRowHeight - screenTop) / kRowHeight);
    laidRows -= k;
    if (mapStartRow > laidRows) mapStartRow = laidRows;

    // Everything above the cut line goes; what is on screen stays.
    const float cut = feverRowScreenY();
    for (TileNode* tile : std::vector<TileNode*>(tiles))
        if (tile->getPositionY() > cut) removeTile(tile);
    for (ItemNode* item : std::vector<ItemNode*>(items))
        if (item->getPositionY() > cut) removeItem(item);
    for (MonsterNode* monster : std::vector<MonsterNode*>(monsters))
        if (monster->getPositionY() > cut) removeMonster(monster);

    laidRows += 5;
    mapStartRow = laidRows;
    feverLineIndex = 0;
    feverPatternIndex = 0;
}

void GameTiledLayer::disposeFeverMapHandler(KZEvent*) {
    GameData* game = gameData();
    if (feverLineIndex == 0) {
        mapStartRow = laidRows;
        if (game) feverPatternIndex = game->getFeverPatternIndex();
    }
    const float y = feverRowScreenY();

    // Without patterns (no game data) the row stays empty; an index is never out of range.
    FeverPattern pattern;
    if (game && feverPatternIndex >= 0 && feverPatternIndex < game->getFeverPatternCount())
        pattern = game->getFeverPattern2(feverPatternIndex);
    const int n = static_cast<int>(pattern.size());
    if (n > 0) {
        const int lineIndex = n - 1 - feverLineIndex;
        const _stFeverLinePattern* line = pattern[static_cast<std::size_t>(lineIndex)];
        for (int i = 0; i < _stFeverLinePattern::COLUMNS; ++i) {
            if (!line->columns[i]) continue;
            spawnItem(engine::Point(static_cast<float>(i) * kRowHeight + 20.f, y), engine::Size(40.f, 40.f),
                      ITEM_COIN);
        }
        if (lineIndex == 0)
            feverLineIndex = 0;
        else
            feverLineIndex += 1;
    }

    feverCountdown -= 1;
    if (feverCountdown == 5) laidRows += 5;
    laidRows += 1;
    mapStartRow = laidRows;
}
