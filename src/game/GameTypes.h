// The numbers that name characters, items, monsters, platforms and collision flags, shared by
// the actors, the saved state and the screens, with the small tables that go with them.
#pragma once

#include <string>

#include "engine/base/Types.h"

/// The playable character, as the saved state stores it.
enum _enCharacterType : int {
    CHARACTER_VELT = 0,
    CHARACTER_ONI = 1,
    CHARACTER_CAPA = 2,
    CHARACTER_WING = 3,
};

/// What an item is and what picking it up does.
enum _enItemType : int {
    ITEM_NONE = 0,
    ITEM_COIN = 1,
    ITEM_SPRING = 2,
    ITEM_SHIELD = 3,
    ITEM_MAGNET = 4,
    ITEM_LETTER_V = 5,
    ITEM_LETTER_E = 6,
    ITEM_LETTER_L = 7,
    ITEM_LETTER_T = 8,
};

/// The three kinds of monster.
enum _enMonsterType : int {
    MONSTER_BIST = 0,
    MONSTER_SLIME = 1,
    MONSTER_BALL = 2,
};

/// Platform kinds; all platforms are 48 px high.
enum _enTileType : int {
    TILE_NONE = 0,
    TILE_ROCK_256 = 1,
    TILE_ROCK_192 = 2,
    TILE_ROCK_128 = 3,
    TILE_ROCK_64 = 4,
    TILE_ROCK_BREAKING = 5,
    TILE_FLOOR = 6,
};

/// Bits of an actor's collision flag set.
enum _enCollisionFlag : unsigned {
    COLLISION_FLAG_1 = 1,
    COLLISION_FLAG_2 = 2,
};

/// Number of characters and of fever letters.
constexpr int kCharacterCount = 4;
constexpr int kFeverLetterCount = 4;

/// Whether a stored character value names one of the four characters.
bool isValidCharacter(int type);
/// "VELT", "ONI", "CAPA", "WING"; empty for any other value.
const char* characterDisplayName(int type);
/// The character's picture folder ("test/char/velt/" ...); empty for any other value.
const char* characterPictureFolder(int type);
/// The character's portrait on the selection screens, greyed when not owned; empty for any other value.
const char* characterPortrait(int type, bool owned);

/// The picture an item shows while it waits (empty for ITEM_NONE, the coin and other values).
const char* itemWaitingPicture(int type);
/// Fever letter index (0 V .. 3 T) of an item type, or -1 when it is not a letter.
int feverLetterIndex(int type);

/// Platform width the world gives each type (0 for TILE_NONE and other values).
float tileWidth(int type);
/// Platform height, the same for every type.
constexpr float kTileHeight = 48.f;
/// A monster's content size by type (the walker's for any value but the slime and the ball).
engine::Size monsterContentSize(int type);
