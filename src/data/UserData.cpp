// Saved progress with write-through setters and the first-start conversion.
#include "data/UserData.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "KZEngine/SoundManager.h"
#include "data/UserDefaultManager.h"
#include "engine/platform/UserDefault.h"

namespace {
UserDefaultManager* keys() {
    return UserDefaultManager::getInstance();
}

// Callers do the arithmetic in 64 bits and narrow only here, so 2147483647 + 1 arrives as
// 2147483648 and comes back as 2147483647 instead of wrapping to a negative number.
int saturate(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The older save format, read once at the first start of this one.
const char* const kLegacyShield = "shied_item";
const char* const kLegacyNet = "net_item";
const char* const kLegacyMagnet = "magnet_item";
const char* const kLegacySpring = "spring_item";
const char* const kLegacyCoins = "coin_number";
const char* const kLegacyCharacters[3] = {"oni_jjang", "capa_jjing", "wing_jjung"};
}  // namespace

int UserData::legacyRefund(int coins, int shieldItems, int netItems, int magnetItems, int springItems) {
    // Each operand is widened before its multiplication, so no product can overflow int on the way
    // to the sum. 500 coins with 2 shield, 1 net, 3 magnet and 2 spring items give 500 + 200 + 200
    // + 300 + 300 = 1500.
    int64_t total = int64_t(coins) + 100 * int64_t(shieldItems) + 200 * int64_t(netItems) +
                    100 * int64_t(magnetItems) + 150 * int64_t(springItems);
    return saturate(total);
}

void UserData::initializeFirstStart() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Must be constructed before the first write and outlive the last one: the clearing of the
    // older keys and the filling of the new ones go to the same store and have to land in one
    // save.
    Batch oneSave;
    int shield = store->getIntegerForKey(kLegacyShield, 0);
    int net = store->getIntegerForKey(kLegacyNet, 0);
    int magnet = store->getIntegerForKey(kLegacyMagnet, 0);
    int spring = store->getIntegerForKey(kLegacySpring, 0);
    bool owned[3];
    for (int i = 0; i < 3; ++i) owned[i] = store->getBoolForKey(kLegacyCharacters[i], false);
    int coins = store->getIntegerForKey(kLegacyCoins, 0);

    // The older keys are cleared only after all of them have been read into locals. A second run
    // would find zeros here and write a total of 0 over the player's coins, which is why key 0 has
    // to be checked before calling.
    store->setIntegerForKey(kLegacyShield, 0);
    store->setIntegerForKey(kLegacyNet, 0);
    store->setIntegerForKey(kLegacyMagnet, 0);
    store->setIntegerForKey(kLegacySpring, 0);
    for (const char* name : kLegacyCharacters) store->setBoolForKey(name, false);
    store->setIntegerForKey(kLegacyCoins, 0);

    UserDefaultManager* k = keys();
    // Key 0 stops reading 0 from here on, which marks the conversion as done. It shares the batch
    // with the refund, so the mark cannot be saved without the coins.
    k->setIntegerForKey(KEY_FORMAT, 1);
    k->setIntegerForKey(KEY_TOTAL_COIN, legacyRefund(coins, shield, net, magnet, spring));
    // Relies on the numbering of the enum: keys 2 to 8 are the two records, the four upgrade steps
    // and the chosen character. A key inserted between them would be reset here as well.
    for (int key = KEY_HIGH_TRAVEL_METER; key <= KEY_CHARACTER; ++key) k->setIntegerForKey(key, 0);
    // Character 0, which the loop above has just made the chosen one, is owned from the start. The
    // three older characters follow in array order at keys 10 to 12.
    k->setBoolForKey(KEY_HAVE_CHARACTER, true);
    for (int i = 0; i < 3; ++i) k->setBoolForKey(KEY_HAVE_CHARACTER + 1 + i, owned[i]);
    k->setBoolForKey(KEY_SOUND, true);
    k->setBoolForKey(KEY_EFFECT, true);
    k->setBoolForKey(KEY_TUTORIAL, false);
}

void UserData::init() {
    UserDefaultManager* k = keys();
    // Holds a stored step to its range, so 9 loads as 5 and -1 as 0. The corrected number stays in
    // memory; the key is not rewritten.
    auto step = [k](int key) { return std::clamp(k->getIntegerForKey(key), 0, MAX_STEP); };
    totalCoin = std::max(0, k->getIntegerForKey(KEY_TOTAL_COIN));
    // Records are unsigned in an int key: a key below 0 is a record beyond the int range.
    highTravelMeter = static_cast<unsigned>(k->getIntegerForKey(KEY_HIGH_TRAVEL_METER));
    // The cast undoes the one in setHighScore: a key of -1294967296 loads as the record
    // 3000000000.
    highScore = static_cast<unsigned>(k->getIntegerForKey(KEY_HIGH_SCORE));
    springStep = step(KEY_SPRING_STEP);
    shieldStep = step(KEY_SHIELD_STEP);
    magnetStep = step(KEY_MAGNET_STEP);
    feverStep = step(KEY_FEVER_STEP);
    character = k->getIntegerForKey(KEY_CHARACTER);
    if (!isValidCharacter(character)) character = CHARACTER_VELT;
    for (int i = 0; i < CHARACTER_COUNT; ++i) haveCharacter[i] = k->getBoolForKey(KEY_HAVE_CHARACTER + i);
    sound = k->getBoolForKey(KEY_SOUND);
    effect = k->getBoolForKey(KEY_EFFECT);
    tutorial = k->getBoolForKey(KEY_TUTORIAL);
    Batch oneSave;  // the options are re-applied, and usually unchanged: nothing to write then
    setSound(sound);
    setEffect(effect);
}

// Stores n as given. The floor of 0 is applied by init when the key is loaded, not here.
void UserData::setTotalCoin(int n) {
    totalCoin = n;
    keys()->setIntegerForKey(KEY_TOTAL_COIN, totalCoin);
}

void UserData::addTotalCoin(int n) {
    // Widening totalCoin makes the whole sum 64-bit, so it cannot overflow before saturate sees
    // it.
    setTotalCoin(saturate(int64_t(totalCoin) + n));
}

void UserData::subTotalCoin(int n) {
    // Saturation guards the int range, not zero: 100 - 300 leaves -200. A caller that needs a
    // balance of at least 0 has to compare the price first.
    setTotalCoin(saturate(int64_t(totalCoin) - n));
}

void UserData::setHighTravelMeter(unsigned meters) {
    highTravelMeter = meters;
    // The int key keeps the same 32 bits, and init casts them back. The new value replaces the old
    // one even if it is lower, so the comparison with the record belongs to the caller.
    keys()->setIntegerForKey(KEY_HIGH_TRAVEL_METER, static_cast<int>(meters));
}

void UserData::setHighScore(unsigned score) {
    highScore = score;
    keys()->setIntegerForKey(KEY_HIGH_SCORE, static_cast<int>(score));
}

void UserData::setSpringStep(int step) {
    // This and the other step setters store the step unclamped; only init applies the range 0 to
    // MAX_STEP.
    springStep = step;
    keys()->setIntegerForKey(KEY_SPRING_STEP, step);
}

void UserData::setShieldStep(int step) {
    shieldStep = step;
    keys()->setIntegerForKey(KEY_SHIELD_STEP, step);
}

void UserData::setMagnetStep(int step) {
    magnetStep = step;
    keys()->setIntegerForKey(KEY_MAGNET_STEP, step);
}

void UserData::setFeverStep(int step) {
    feverStep = step;
    keys()->setIntegerForKey(KEY_FEVER_STEP, step);
}

void UserData::setCharacter(_enCharacterType c) {
    character = c;
    keys()->setIntegerForKey(KEY_CHARACTER, c);
}

void UserData::setHaveCharacter(_enCharacterType c, bool owned) {
    // Only four characters exist; another index would write outside the array and the key range.
    if (c < 0 || c >= CHARACTER_COUNT) return;
    haveCharacter[c] = owned;
    // Ownership keys run in character order from 9, so character 2 is saved under key 11.
    keys()->setBoolForKey(KEY_HAVE_CHARACTER + c, owned);
}

void UserData::setTutorial(bool shown) {
    tutorial = shown;
    keys()->setBoolForKey(KEY_TUTORIAL, shown);
}

void UserData::setSound(bool on) {
    sound = on;
    keys()->setBoolForKey(KEY_SOUND, on);
    // Only the volume changes here; no track is started or stopped. init calls this setter to
    // bring the volume in line with the loaded option.
    SoundManager::getInstance()->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
}

void UserData::setEffect(bool on) {
    effect = on;
    keys()->setBoolForKey(KEY_EFFECT, on);
    SoundManager::getInstance()->setEffectsVolume(on ? 1.0f : 0.0f);
}
