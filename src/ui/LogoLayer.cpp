// The title picture and its timing.
#include "ui/LogoLayer.h"

#include <cstdint>

#include "app/AppManager.h"
#include "app/ResolutionUtil.h"
#include "app/SceneController.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"

// Runs the title picture on one countdown, fadeTimer, which decides in each update whether to
// wait, preload and fade, or request the game scene.
const char* const LogoLayer::kPreloadEffects[12] = {
    "sound/backbtn_01.wav",  "sound/btn_01.wav",      "sound/coin_01.wav",  "sound/death_01.wav",
    "sound/stone_01.wav",    "sound/jump_01.wav",     "sound/jump_02.wav",  "sound/item_magnet.wav",
    "sound/item_shield.wav", "sound/item_spring.wav", "sound/gameover.wav", "sound/enemy_death.wav",
};

bool LogoLayer::init() {
    BaseLayer::init();
    engine::Sprite* title = engine::Sprite::create("test/img_title_960.png");
    title->setPosition(ResolutionUtil::convertPoint(ResolutionUtil::getCenter()));
    addChild(title, 0, TAG_TITLE);
    return true;
}

void LogoLayer::updateLayer(float) {
    // Exactly zero means finished, so the scene is requested once; the clamp below stores that
    // exact value, since repeated float steps may miss it.
    if (fadeTimer == 0.f) return;
    fadeTimer -= FRAME_STEP;
    if (fadeTimer > 1.0f) return;
    if (fadeTimer <= 0.f) {
        fadeTimer = 0.f;
        AppManager::getInstance()->loadScene(
            SceneController::SCENE_GAME,
            reinterpret_cast<void*>(static_cast<intptr_t>(SceneController::SCENE_GAME)));
        return;
    }
    // The flag makes the whole list load in the first frame of the fade only.
    if (!effectsPreloaded) {
        for (const char* effect : kPreloadEffects) engine::AudioEngine::getInstance()->preloadEffect(effect);
        effectsPreloaded = true;
    }
    // The timer is at most 1 here and doubles as the opacity fraction: 0.5 gives 127.
    if (engine::Node* title = getChildByTag(TAG_TITLE))
        title->setOpacity(static_cast<uint8_t>(static_cast<int>(fadeTimer * 255.f)));
}
