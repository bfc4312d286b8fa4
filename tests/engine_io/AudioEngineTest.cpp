// Audio facade over the null backend: state, clamped volumes, effect ids and the call record on request.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioBackend.h"

namespace {

// Drives the audio facade with a null backend in place of a sound device, then reads the outcome
// back from the facade or the backend. The engine is a process-wide singleton, so the fixture ends
// it before and after the test body, which gives each test the state of a first use. Two tests
// install a backend of their own through setBackend; the facade takes ownership of it, and the
// pointer stored by the fixture no longer names the backend in use.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AudioEngine::end();
        audio = engine::AudioEngine::getInstance();
        // The cast gives null for a missing backend as well as for one of another type. A fatal
        // failure in SetUp keeps the test body from running with a null pointer.
        backend = dynamic_cast<engine::NullAudioBackend*>(audio->backend());
        ASSERT_NE(backend, nullptr) << "first use must install the null backend";
    }
    void TearDown() override { engine::AudioEngine::end(); }

    engine::AudioEngine* audio = nullptr;
    engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioEngineTest, MusicStateFollowsPlayPauseResumeStop) {
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();  // nothing playing: stays stopped
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("sound/bg_theme1.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(backend->currentMusic(), "sound/bg_theme1.mp3");
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Paused and stopped music both answer false to isBackgroundMusicPlaying, so only the
    // backend's own flag tells them apart here.
    EXPECT_TRUE(backend->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();  // resuming stopped music does not restart it
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumesAreClampedToUnitRange) {
    // The cases cover a value inside the range, one below (-1 becomes 0), one above (2 becomes 1)
    // and both ends, which must pass unchanged.
    struct Case {
        float in, out;
    } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {2.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        audio->setBackgroundMusicVolume(c.in);
        audio->setEffectsVolume(c.in);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.out);
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.out);
    }
}

TEST_F(AudioEngineTest, FirstUseBackendKeepsNoRecordOfCalls) {
    // What muted play and the phone without host sound use: every sound would otherwise stay in memory.
    for (int i = 0; i < 1000; ++i) audio->playEffect("sound/jump_01.wav", false, 1.f, 0.f, 1.f);
    audio->playBackgroundMusic("sound/bg_theme1.mp3", true);
    // After 1001 calls the record is empty, yet the current music is known: the backend tracks its
    // state apart from the record.
    EXPECT_TRUE(backend->calls().empty());
    EXPECT_EQ(backend->currentMusic(), "sound/bg_theme1.mp3");
}

TEST_F(AudioEngineTest, EffectIdsIncreaseFromOneAndCallsAreRecordedWhenAsked) {
    // Passing true turns on the call record, which the backend of first use keeps off.
    audio->setBackend(std::make_unique<engine::NullAudioBackend>(true));
    // The facade now owns another backend, so the pointer from SetUp has to be replaced before the
    // checks below use it.
    backend = static_cast<engine::NullAudioBackend*>(audio->backend());
    EXPECT_EQ(audio->playEffect("sound/jump_01.wav", false, 1.f, 0.f, 1.f), 1u);
    EXPECT_EQ(audio->playEffect("sound/coin_01.wav", false, 1.f, 0.f, 0.25f), 2u);
    unsigned loopId = audio->playEffect("sound/loop.wav", true, 1.f, 0.f, 1.f);
    EXPECT_EQ(loopId, 3u);
    EXPECT_EQ(backend->loopingEffects().count(loopId), 1u);
    audio->stopEffect(loopId);
    EXPECT_TRUE(backend->loopingEffects().empty());
    audio->setEffectsVolume(0.f);
    audio->preloadEffect("sound/btn_01.wav");

    const auto& calls = backend->calls();
    // Three plays, a stop, a volume change and a preload fill indexes 0 to 5; installing the
    // backend left no entry of its own.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].op, "playEffect");
    EXPECT_EQ(calls[0].path, "sound/jump_01.wav");
    EXPECT_FLOAT_EQ(calls[1].value, 0.25f);
    EXPECT_EQ(calls[3].op, "stopEffect");
    // A stop entry carries the effect id as a float, here the 3 given to the looping sound.
    EXPECT_FLOAT_EQ(calls[3].value, 3.f);
    EXPECT_EQ(calls[4].op, "effectsVolume");
    EXPECT_EQ(calls[5].op, "preloadEffect");
    backend->clearCalls();
    EXPECT_TRUE(backend->calls().empty());
    EXPECT_EQ(audio->playEffect("x.wav", false, 1.f, 0.f, 1.f), 4u);  // ids keep counting after a clear
}

// Reports its destruction through an int that belongs to the test, so that int must outlive the
// backend.
class CountingBackend : public engine::NullAudioBackend {
public:
    explicit CountingBackend(int* destroyed) : NullAudioBackend(true), _destroyed(destroyed) {}
    ~CountingBackend() override { ++*_destroyed; }

private:
    int* _destroyed;
};

TEST_F(AudioEngineTest, BackendIsReplacedAndDestroyedWithTheEngine) {
    int destroyed = 0;
    audio->setBackend(std::make_unique<CountingBackend>(&destroyed));
    audio->playBackgroundMusic("m.ogg", false);
    auto* mine = dynamic_cast<CountingBackend*>(audio->backend());
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->calls().size(), 1u);
    EXPECT_EQ(mine->calls()[0].op, "playMusic");
    EXPECT_FLOAT_EQ(mine->calls()[0].value, 0.f);
    // Ending the engine here, and not only in TearDown, lets the destructor write to the local
    // counter while it still exists.
    engine::AudioEngine::end();
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(engine::AudioEngine::getInstance()->backend(), nullptr);
}

}  // namespace
