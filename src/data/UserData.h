// The player's saved progress: an in-memory copy of the numbered keys, every change written
// through to the store at once.
#pragma once

#include "engine/platform/UserDefault.h"
#include "game/GameTypes.h"

class UserData {
public:
    /// Save keys by number.
    enum Key {
        KEY_FORMAT = 0,
        KEY_TOTAL_COIN = 1,
        KEY_HIGH_TRAVEL_METER = 2,
        KEY_HIGH_SCORE = 3,
        KEY_SPRING_STEP = 4,
        KEY_SHIELD_STEP = 5,
        KEY_MAGNET_STEP = 6,
        KEY_FEVER_STEP = 7,
        KEY_CHARACTER = 8,
        KEY_HAVE_CHARACTER = 9,  // 9 to 12, one per character
        KEY_SOUND = 13,
        KEY_EFFECT = 14,
        KEY_TUTORIAL = 15,
    };
    static constexpr int CHARACTER_COUNT = 4;
    /// Upgrade steps run from 0 to MAX_STEP.
    static constexpr int MAX_STEP = 5;

    /// While one lives, the setters' changes reach the disk together in one save when it ends:
    /// one player action that changes several keys is saved all or nothing.
    using Batch = engine::UserDefault::Batch;

    /// Fills keys 0 to 15 at the first start, refunding an older save's items in coins and
    /// carrying over its characters; the older keys are cleared. Run only while key 0 reads 0.
    /// Saved as one: after a crash the store holds the older save untouched or all of this.
    static void initializeFirstStart();
    /// Refund of the older save: coins + 100 shield + 200 net + 100 magnet + 150 spring items,
    /// saturated to the int range instead of overflowing.
    static int legacyRefund(int coins, int shieldItems, int netItems, int magnetItems, int springItems);

    /// Loads every field from its key, then applies the sound options to the volumes. The store is
    /// a file that can be edited or damaged, so what the game computes with is held to its range:
    /// coins at least 0, steps 0 to MAX_STEP, an unknown character read as VELT (the stored value
    /// stays until a change writes over it). Records are unsigned and need no bound.
    void init();

    void setTotalCoin(int n);
    /// Adds n (saturating at the int range) and saves.
    void addTotalCoin(int n);
    /// Subtracts n (saturating at the int range) and saves.
    void subTotalCoin(int n);
    void setHighTravelMeter(unsigned meters);
    void setHighScore(unsigned score);
    void setSpringStep(int step);
    void setShieldStep(int step);
    void setMagnetStep(int step);
    void setFeverStep(int step);
    /// The chosen character.
    void setCharacter(_enCharacterType character);
    /// Ownership of character c; a value outside the four characters is ignored.
    void setHaveCharacter(_enCharacterType character, bool owned);
    void setTutorial(bool shown);
    /// Music option; the music volume follows at once.
    void setSound(bool on);
    /// Effects option; the effects volume follows at once.
    void setEffect(bool on);

    int totalCoin = 0;
    unsigned highTravelMeter = 0;
    unsigned highScore = 0;
    int springStep = 0;
    int shieldStep = 0;
    int magnetStep = 0;
    int feverStep = 0;
    int character = 0;
    bool haveCharacter[CHARACTER_COUNT] = {false, false, false, false};
    bool sound = false;
    bool effect = false;
    bool tutorial = false;
};
