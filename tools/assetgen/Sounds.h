// Synthesised sound effects and the looping background music.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// Interleaved float samples in [-1, 1].
struct SoundData {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;

    /// Number of frames (samples per channel).
    size_t frames() const { return channels ? samples.size() / channels : 0; }
};

/// The effect named by its file stem ("jump_01", "coin_01", ...); empty data for an unknown name.
SoundData synthEffect(const std::string& name);
/// The background loop: stereo, a whole number of bars, silent at both ends of the loop.
SoundData synthMusic();

/// Writes 16-bit PCM WAV; false on failure.
bool writeWav(const std::string& path, const SoundData& sound);
/// Writes MPEG layer III through libsndfile; false on failure.
bool writeMp3(const std::string& path, const SoundData& sound);

}  // namespace assetgen
