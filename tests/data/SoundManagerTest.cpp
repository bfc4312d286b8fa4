// Sound: idempotent pause and resume, fixed effect parameters, options as volumes.
#include <gtest/gtest.h>

#include "KZEngine/SoundManager.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "tests/support/Harness.h"

namespace {

// Reduces the backend's recorded calls to their names, in call order, so a test can compare a
// whole sequence at once.
std::vector<std::string> ops(engine::NullAudioBackend& audio) {
    std::vector<std::string> out;
    for (const auto& call : audio.calls()) out.push_back(call.op);
    return out;
}

// The backend records what reaches it, so a call that SoundManager swallows shows up as a missing
// entry in the list.
TEST(SoundManager, PauseAndResumeOnlyWhenTheyChangeSomething) {
    harness::Harness engine;
    SoundManager* sound = SoundManager::getInstance();
    sound->pauseBackgroundMusic();  // nothing plays: no engine pause
    EXPECT_TRUE(ops(engine.audio()).empty());
    sound->playBackgroundMusic("sound/bg_theme1.mp3", true);
    sound->resumeBackgroundMusic();  // already playing: nothing
    sound->pauseBackgroundMusic();
    // The second pause in a row must not reach the backend. Of the five calls from
    // playBackgroundMusic() on, only three are recorded.
    sound->pauseBackgroundMusic();
    sound->resumeBackgroundMusic();
    EXPECT_EQ(ops(engine.audio()), (std::vector<std::string>{"playMusic", "pauseMusic", "resumeMusic"}));
    EXPECT_EQ(engine.audio().calls()[0].value, 1.f);  // looping
    SoundManager::destroyInstance();
}

TEST(SoundManager, EffectsPlayOnceAtUnitGainAndSilentOptionsStillPlay) {
    harness::Harness engine;
    SoundManager* sound = SoundManager::getInstance();
    // A volume of zero must not suppress the effect: playEffect is still expected in the record,
    // after the volume change.
    sound->setEffectsVolume(0.f);
    unsigned id = sound->playEffect("sound/coin_01.wav");
    sound->stopEffect(static_cast<int>(id));
    sound->stopBGM(true);
    const auto& calls = engine.audio().calls();
    // An assertion that stops the test, because the lines below index calls[0] to calls[3].
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "effectsVolume");
    EXPECT_EQ(calls[1].op, "playEffect");
    EXPECT_EQ(calls[1].path, "sound/coin_01.wav");
    // The effect's own gain stays 1 although the effects volume was just set to 0; the volume
    // travels separately, as the effectsVolume call.
    EXPECT_EQ(calls[1].value, 1.f);
    EXPECT_EQ(calls[2].op, "stopEffect");
    EXPECT_EQ(calls[3].op, "stopMusic");
    EXPECT_EQ(calls[3].value, 0.f);  // the data is kept
    // The effect was started as a one-shot, so it must not be listed among the looping ones.
    EXPECT_TRUE(engine.audio().loopingEffects().empty());
    SoundManager::destroyInstance();
}

}  // namespace
