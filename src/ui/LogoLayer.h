// The title picture: opaque for 100 frames, then fading out over 100 more while the sound
// effects preload, then the game scene is requested.
#pragma once

#include "app/BaseLayer.h"

class LogoLayer : public BaseLayer {
public:
    static constexpr int TAG_TITLE = 99;
    /// The timer counts frames, not seconds: a fixed step per update.
    static constexpr float FRAME_STEP = 0.01f;

    LogoLayer() = default;
    ~LogoLayer() override = default;

    /// Adds the title picture at the screen centre.
    bool init() override;
    /// One frame of the logo timing (dt is ignored).
    void updateLayer(float dt) override;

    /// The twelve effects preloaded during the fade, in order.
    static const char* const kPreloadEffects[12];

    float getFadeTimer() const { return fadeTimer; }
    bool areEffectsPreloaded() const { return effectsPreloaded; }

private:
    float fadeTimer = 2.0f;
    bool effectsPreloaded = false;
};
