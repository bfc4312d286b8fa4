// The game's saved progress as the game holds it and as a settings file holds it, and getting a
// started game to its title screen.
#pragma once

#include <vector>

#include "tests/saves/StoreFaults.h"
#include "tests/support/GameHarness.h"

class UserData;

namespace saves {

/// The fifteen saved fields in key order (keys 1 to 15), booleans as 0 or 1.
std::vector<long long> progress(const UserData* user);
/// The same fields read from a settings file's entries (absent keys read 0).
std::vector<long long> progress(const StoreState& disk);

/// A harness whose game is started by the test (after it has set up the store or the folder).
harness::GameHarness::Options notLaunched();
/// Runs the logo screen into the game scene and lets the host close the interstitial; true when the
/// title menu is up.
bool enterGame(harness::GameHarness& game);

}  // namespace saves
