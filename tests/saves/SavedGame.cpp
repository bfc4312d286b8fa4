/*
 * Reduces the saved progress to one flat list of numbers, taken either from the live user data or
 * from the entries of a settings file, so that a test can compare memory with disk in a single
 * equality. The two lists match position by position, so a new saved field has to be added to
 * both. The remaining helpers prepare a game that the test launches itself and then carry that
 * launched game past the logo to its title menu.
 */
#include "tests/saves/SavedGame.h"

#include <cstdlib>
#include <string>

#include "app/LayerController.h"
#include "app/LayerManager.h"
#include "data/UserData.h"
#include "data/UserDefaultManager.h"
#include "engine/scene/Scene.h"
#include "platform/NativeCallbacks.h"
#include "ui/LogoScene.h"

namespace saves {

std::vector<long long> progress(const UserData* u) {
    return {u->totalCoin,        u->highTravelMeter,  u->highScore, u->springStep,       u->shieldStep,
            u->magnetStep,       u->feverStep,        u->character, u->haveCharacter[0], u->haveCharacter[1],
            u->haveCharacter[2], u->haveCharacter[3], u->sound,     u->effect,           u->tutorial};
}

std::vector<long long> progress(const StoreState& disk) {
    std::vector<long long> fields;
    for (int key = UserData::KEY_TOTAL_COIN; key <= UserData::KEY_TUTORIAL; ++key) {
        auto it = disk.entries.find(UserDefaultManager::keyName(key));
        const std::string value = it == disk.entries.end() ? "" : it->second;
        const bool isBool = key >= UserData::KEY_HAVE_CHARACTER;
        // Held in 64 bits so both unsigned fields fit: an entry of -1 becomes 4294967295 below,
        // the same number the unsigned field in memory widens to.
        long long n = isBool ? (value == "true" ? 1 : 0) : std::strtoll(value.c_str(), nullptr, 10);
        // Keys 2 and 3 hold unsigned fields in int entries.
        if (key == UserData::KEY_HIGH_TRAVEL_METER || key == UserData::KEY_HIGH_SCORE)
            n = static_cast<unsigned>(static_cast<int>(n));
        fields.push_back(n);
    }
    return fields;
}

harness::GameHarness::Options notLaunched() {
    harness::GameHarness::Options options;
    options.launch = false;
    return options;
}

bool enterGame(harness::GameHarness& game) {
    const bool entered = game.engine().runUntil(
        [&] {
            // The running scene may be null or still the logo, so both are ruled out before the
            // scene counts as entered.
            engine::Scene* scene = game.runningScene();
            return scene && !dynamic_cast<LogoScene*>(scene) && scene->isRunning();
        },
        600);
    game.runFrames(1);
    NativeCallbacks::removeWaitingLayer();  // the host closed the interstitial
    game.runFrames(1);
    // The result needs both halves: a wait that ran out gives false even if a menu is found.
    return entered && LayerManager::getInstance()->getPopupLayer(LayerController::LAYER_MENU);
}

}  // namespace saves
