// Tables for the shared enumerations.
#include "game/GameTypes.h"

namespace {

// Names and paths for one character. The rows are indexed directly by character type, so their
// order must follow the enumeration.
struct CharacterRow {
    const char* name;
    const char* folder;
    const char* portrait;
    const char* greyPortrait;
};

constexpr CharacterRow kCharacters[kCharacterCount] = {
    {"VELT", "test/char/velt/", "test/ui/img_chaselect_velt_1.png", "test/ui/img_chaselect_velt_2.png"},
    {"ONI", "test/char/oni/", "test/ui/img_chaselect_oni_1.png", "test/ui/img_chaselect_oni_2.png"},
    {"CAPA", "test/char/capa/", "test/ui/img_chaselect_capa_1.png", "test/ui/img_chaselect_capa_2.png"},
    {"WING", "test/char/wing/", "test/ui/img_chaselect_wing_1.png", "test/ui/img_chaselect_wing_2.png"},
};

// Indexed by _enItemType.
constexpr const char* kItemPictures[] = {
    "",
    "",
    "test/item/img_item_spring.png",
    "test/item/img_item_shild.png",
    "test/item/img_item_magnet.png",
    "test/item/img_ingame_cath_v_1.png",
    "test/item/img_ingame_cath_e_1.png",
    "test/item/img_ingame_cath_l_1.png",
    "test/item/img_ingame_cath_t_1.png",
};

// Indexed by _enTileType.
constexpr float kTileWidths[] = {0.f, 256.f, 192.f, 128.f, 64.f, 128.f, 128.f};

}  // namespace

// The lookups below call this before they index the table. A character added after CHARACTER_WING
// needs this bound raised as well as a new row.
bool isValidCharacter(int type) {
    return type >= CHARACTER_VELT && type <= CHARACTER_WING;
}

const char* characterDisplayName(int type) {
    return isValidCharacter(type) ? kCharacters[type].name : "";
}

const char* characterPictureFolder(int type) {
    return isValidCharacter(type) ? kCharacters[type].folder : "";
}

// Characters not owned yet get the grey picture, and an unknown type gives an empty string.
const char* characterPortrait(int type, bool owned) {
    if (!isValidCharacter(type)) return "";
    return owned ? kCharacters[type].portrait : kCharacters[type].greyPortrait;
}

// The first two entries are empty as well, so an empty result does not tell an unknown type from
// one without a picture.
const char* itemWaitingPicture(int type) {
    return (type >= ITEM_NONE && type <= ITEM_LETTER_T) ? kItemPictures[type] : "";
}

// Turns a letter item into its place in the row of letters: ITEM_LETTER_V gives 0 and
// ITEM_LETTER_T gives 3. It reverses the sum in chooseCentreItem. Check for -1 before using the
// result as an index.
int feverLetterIndex(int type) {
    return (type >= ITEM_LETTER_V && type <= ITEM_LETTER_T) ? type - ITEM_LETTER_V : -1;
}

// A type outside the table has width 0, the same as TILE_NONE.
float tileWidth(int type) {
    return (type >= TILE_NONE && type <= TILE_FLOOR) ? kTileWidths[type] : 0.f;
}

// Types without a case of their own, unknown ones included, get the default size.
engine::Size monsterContentSize(int type) {
    switch (type) {
        case MONSTER_SLIME:
            return engine::Size(60.f, 25.f);
        case MONSTER_BALL:
            return engine::Size(50.f, 50.f);
        default:
            return engine::Size(50.f, 55.f);
    }
}
