// The application data AppManager holds: saved progress, the game tables, the per-process death
// count that paces interstitials, and the coin animation every coin shares.
#pragma once

#include "app/BaseAppData.h"

class GameData;
class UserData;
struct stSpriteAnimationInfo;

class AppData : public BaseAppData {
public:
    /// Deaths between interstitial advertisements.
    static constexpr int DEATHS_PER_INTERSTITIAL = 3;

    /// The running application's data, or null before start-up and after teardown.
    static AppData* current();

    AppData() = default;
    /// Deletes the user data, the game data, then the coin animation.
    ~AppData() override;
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    /// Creates and loads the user data, fills the game data, builds the coin animation.
    void init();
    /// Counts deaths; every third one shows the waiting popup and asks for an interstitial.
    void addDieCount(int n);

    UserData* getUserData() const { return userData; }
    GameData* getGameData() const { return gameData; }
    int getDieCount() const { return dieCount; }
    /// Shared by every coin, owned here.
    stSpriteAnimationInfo* getCoinAnimation() const { return coinAnimation; }

    UserData* userData = nullptr;
    GameData* gameData = nullptr;
    int dieCount = 0;
    stSpriteAnimationInfo* coinAnimation = nullptr;
};
