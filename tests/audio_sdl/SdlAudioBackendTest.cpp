// The SDL_mixer backend on SDL's dummy audio driver (real mixing, no sound card), and the fallback
// to the null backend when no audio device can be opened.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "tests/support/Harness.h"

namespace {

// A mono 16-bit PCM WAV file of the given length (a quiet square wave).
void writeWav(const std::string& path, double seconds) {
    // At this rate 3.0 seconds gives 66150 samples, or 132300 data bytes at two bytes each.
    const uint32_t rate = 22050;
    uint32_t samples = static_cast<uint32_t>(rate * seconds);
    uint32_t dataBytes = samples * 2;
    std::vector<uint8_t> out;
    // WAV fields are little-endian. Shifting out the low byte first gives that order whatever the
    // host's own byte order is.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Appends exactly four characters without the terminator, which is why "fmt " needs its
    // trailing space.
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44-byte header less 8 is 36, plus
    // the data.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    // A 16-byte format chunk follows: PCM, one channel, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // The sign flips every 50 samples, so a full wave takes 100 samples, about 220 Hz. The cast
    // keeps the two's complement bits of -2000.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 50) % 2 ? 2000 : -2000));
    FILE* f = std::fopen(path.c_str(), "wb");
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // caller.
    ASSERT_NE(f, nullptr);
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// Gives each test its own temporary folder, sound file and newly opened backend. SDL_mixer's state
// is global to the process, so tests can check the backend's answers against direct Mix_ calls.
class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the backend opens, since SDL reads the variable when it initialises
        // audio.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        _dir = harness::makeTempDir();
        _long = _dir + "/long.wav";
        // Three seconds is long enough for one-shot effects to be still playing when the tests ask
        // about them.
        writeWav(_long, 3.0);
        _backend = engine::SdlAudioBackend::open();
        ASSERT_NE(_backend, nullptr) << "the dummy audio driver must open";
    }
    void TearDown() override {
        // The backend goes first, while the driver setting and the folder it was used with still
        // exist.
        _backend.reset();
        unsetenv("SDL_AUDIODRIVER");
        harness::removeTree(_dir);
    }
    std::string _dir, _long;
    std::unique_ptr<engine::SdlAudioBackend> _backend;
};

TEST_F(SdlAudioTest, MusicPlaysPausesResumesAndStops) {
    _backend->playBackgroundMusic(_long, true);
    EXPECT_TRUE(_backend->isBackgroundMusicPlaying());
    _backend->pauseBackgroundMusic();
    EXPECT_FALSE(_backend->isBackgroundMusicPlaying());
    // Tells paused from stopped: the backend reports "not playing" in both cases, but the mixer
    // still holds paused music.
    EXPECT_TRUE(Mix_PausedMusic());
    _backend->resumeBackgroundMusic();
    EXPECT_TRUE(_backend->isBackgroundMusicPlaying());
    _backend->stopBackgroundMusic(true);
    EXPECT_FALSE(_backend->isBackgroundMusicPlaying());
    EXPECT_FALSE(Mix_PlayingMusic());
    // Resuming stopped music does not start it again.
    _backend->resumeBackgroundMusic();
    EXPECT_FALSE(_backend->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioTest, PlaysTheGameMp3Music) {
    std::string mp3 = harness::assetPath("sound/bg_theme1.mp3");
    if (!std::filesystem::exists(mp3)) GTEST_SKIP() << "the generated music is missing: " << mp3;
    _backend->preloadBackgroundMusic(mp3);
    _backend->playBackgroundMusic(mp3, true);
    EXPECT_TRUE(_backend->isBackgroundMusicPlaying());
    // A null argument asks for the type of the music now playing, so this must come after playback
    // has started.
    EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_MP3);
}

TEST_F(SdlAudioTest, VolumesAreClampedAndReachTheMixer) {
    // The mixer's range is 0 to 128. 0.5 becomes 64, 1.7 is clamped to 1 and becomes 128, and -0.3
    // is clamped to 0.
    const struct {
        float in, kept;
        int mixer;
    } cases[] = {{0.5f, 0.5f, 64}, {1.7f, 1.f, 128}, {-0.3f, 0.f, 0}};
    for (const auto& c : cases) {
        _backend->setBackgroundMusicVolume(c.in);
        EXPECT_FLOAT_EQ(_backend->getBackgroundMusicVolume(), c.kept);
        // Passing -1 reads the volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer);
    }
    // The first effect on a fresh backend is expected on channel 0, which the Mix_Volume checks
    // below read. Its own gain is 0.5.
    unsigned id = _backend->playEffect(_long, true, 1.f, 0.f, 0.5f);
    ASSERT_NE(id, 0u);
    _backend->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(_backend->getEffectsVolume(), 0.5f);
    // 128 x 0.5 x 0.5 = 32. The effect was started before the volume changed, so the change must
    // reach channels already playing.
    EXPECT_EQ(Mix_Volume(0, -1), 32);  // effects volume x the effect's own gain
    _backend->setEffectsVolume(3.f);
    EXPECT_FLOAT_EQ(_backend->getEffectsVolume(), 1.f);
    // 3.0 is clamped to 1, so only the effect's own gain remains: 128 x 1 x 0.5 = 64.
    EXPECT_EQ(Mix_Volume(0, -1), 64);
}

TEST_F(SdlAudioTest, EffectsGetIncreasingIdsAndStopByID) {
    unsigned a = _backend->playEffect(_long, false, 1.f, -1.f, 1.f);
    unsigned b = _backend->playEffect(_long, true, 1.f, 1.f, 1.f);
    ASSERT_NE(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_TRUE(_backend->isEffectPlaying(a));
    // Both effects play the same file, so this shows that stopping goes by id and not by path.
    _backend->stopEffect(b);
    EXPECT_FALSE(_backend->isEffectPlaying(b));
    EXPECT_TRUE(_backend->isEffectPlaying(a));
    _backend->stopEffect(b);                   // stopping twice is harmless
    EXPECT_EQ(_backend->loadedEffects(), 1u);  // one file loaded once for both
}

TEST_F(SdlAudioTest, PauseAllHoldsEveryEffectUntilResumed) {
    unsigned a = _backend->playEffect(_long, false, 1.f, 0.f, 1.f);
    unsigned b = _backend->playEffect(_long, true, 1.f, 0.f, 1.f);
    _backend->pauseAllEffects();
    // With -1 the mixer returns the number of paused channels, here exactly the two started above.
    EXPECT_EQ(Mix_Paused(-1), 2);
    _backend->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(_backend->isEffectPlaying(a) && _backend->isEffectPlaying(b));
}

TEST_F(SdlAudioTest, FullPoolStopsTheOldestOneShotButKeepsLoops) {
    // Started first, so the loop is the oldest effect of all. Evicting purely by age would stop
    // it.
    unsigned loop = _backend->playEffect(_long, true, 1.f, 0.f, 1.f);
    std::vector<unsigned> ids;
    // Counts from 1 because the loop already holds a channel. Together they fill the pool, so the
    // next effect has to displace one.
    for (int i = 1; i < engine::SdlAudioBackend::kEffectChannels; ++i)
        ids.push_back(_backend->playEffect(_long, false, 1.f, 0.f, 1.f));
    unsigned extra = _backend->playEffect(_long, false, 1.f, 0.f, 1.f);
    ASSERT_NE(extra, 0u);
    EXPECT_TRUE(_backend->isEffectPlaying(extra));
    EXPECT_TRUE(_backend->isEffectPlaying(loop));
    // The first one-shot is the one given up, while the newest of them survives.
    EXPECT_FALSE(_backend->isEffectPlaying(ids.front()));
    EXPECT_TRUE(_backend->isEffectPlaying(ids.back()));
}

TEST_F(SdlAudioTest, PreloadCachesAndUnloadStopsWhatPlaysIt) {
    _backend->preloadEffect(_long);
    // The second preload must find the cached sound, leaving the count at one.
    _backend->preloadEffect(_long);
    EXPECT_EQ(_backend->loadedEffects(), 1u);
    unsigned id = _backend->playEffect(_long, true, 1.f, 0.f, 1.f);
    _backend->unloadEffect(_long);
    EXPECT_EQ(_backend->loadedEffects(), 0u);
    // The effect was looping, so it cannot have ended by itself; the unload must have stopped it.
    EXPECT_FALSE(_backend->isEffectPlaying(id));
}

TEST_F(SdlAudioTest, MissingFilesPlayNothingAndSayWhy) {
    // Created before the failing calls so that it catches their messages.
    engine::LogCapture log;
    // Zero is the id for "nothing was started".
    EXPECT_EQ(_backend->playEffect(_dir + "/none.wav", false, 1.f, 0.f, 1.f), 0u);
    _backend->playBackgroundMusic(_dir + "/none.mp3", true);
    EXPECT_FALSE(_backend->isBackgroundMusicPlaying());
    EXPECT_TRUE(log.contains("none.wav"));
    EXPECT_TRUE(log.contains("none.mp3"));
}

TEST(SdlAudioFallback, NoDeviceKeepsTheNullBackendWithOneLogLine) {
    // An unknown driver name makes opening the audio device fail on any machine, with or without a
    // sound card.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Installed beforehand so the cast below can show that a failed install leaves a null backend
    // in place. The log capture starts afterwards, so the single line counted comes from the
    // install attempt.
    engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
    engine::LogCapture log;
    EXPECT_FALSE(engine::SdlAudioBackend::install());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(engine::AudioEngine::getInstance()->backend()),
              nullptr);
    engine::AudioEngine::getInstance()->playEffect("x.wav", false, 1.f, 0.f, 1.f);  // still works
    // Ends the shared engine so that this test's backend is not carried into later tests.
    engine::AudioEngine::end();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
