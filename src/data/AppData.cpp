// Application data: ownership, start-up, interstitial pacing.
#include "data/AppData.h"

#include <cstdio>

#include "KZEngine/SpriteAnimationInfo.h"
#include "app/AppManager.h"
#include "app/LayerManager.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "platform/platformHelper.h"

namespace {
// Owns the user data, the game data and a coin animation put together here frame by frame, all
// built once by init. It also counts deaths and, at multiples of three, puts up the waiting popup
// and asks the platform for an interstitial. The current object is found through the application
// manager, with null when there is none.
stSpriteAnimationInfo* buildCoinAnimation() {
    auto* info = new stSpriteAnimationInfo();
    auto* idle = new stAnimationMotionEntry();
    idle->addAnimationMotionFrame(new stAnimationMotionFrame(1, "test/item/img_item_coin_1.png", 0.f, 0.3f));
    for (int i = 2; i <= 8; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "test/item/img_item_coin_%d.png", i);
        // Frames follow the 0.3 long first one without gaps: frame 2 runs from 0.3 to 0.45, frame
        // 8 from 1.2 to 1.35.
        float start = 0.3f + 0.15f * static_cast<float>(i - 2);
        idle->addAnimationMotionFrame(new stAnimationMotionFrame(1, name, start, start + 0.15f));
    }
    info->addAnimationMotionEntry("idle", idle);

    auto* destroy = new stAnimationMotionEntry();
    for (int i = 1; i <= 3; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "test/item/img_ingame_coin_%d.png", i);
        float start = 0.15f * static_cast<float>(i - 1);
        destroy->addAnimationMotionFrame(new stAnimationMotionFrame(1, name, start, start + 0.15f));
    }
    info->addAnimationMotionEntry("destory", destroy);
    return info;
}
}  // namespace

AppData* AppData::current() {
    AppManager* app = AppManager::getInstanceIfExists();
    return app ? static_cast<AppData*>(app->getAppData()) : nullptr;
}

AppData::~AppData() {
    delete userData;
    userData = nullptr;
    delete gameData;
    gameData = nullptr;
    delete coinAnimation;
    coinAnimation = nullptr;
}

void AppData::init() {
    if (userData) return;  // built once
    userData = new UserData();
    gameData = new GameData();
    userData->init();
    gameData->init();
    coinAnimation = buildCoinAnimation();
}

void AppData::addDieCount(int n) {
    dieCount += n;
    // The new total decides: 3, 6 and 9 go on, 4 does not. Zero needs its own check, because 0 % 3
    // is 0 as well.
    if (dieCount <= 0 || dieCount % DEATHS_PER_INTERSTITIAL != 0) return;
    LayerManager::getInstance()->loadWaitngPopupLayer();
    platformHelper::GA_TrackEvent("AdMob", "show", nullptr, 100);
    platformHelper::AD_ShowIntersitial();
}
