// Synthesised sound effects and the looping background music.
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Draw.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace assetgen {

namespace {

// Builds short mono effects and a stereo music loop as float samples, and writes them to WAV or
// MP3 through libsndfile. An effect is a length and a function that layers tones and noise into a
// silent buffer; the music walks its bars and layers the instruments in the same way. addTone and
// addNoise compute one sample at a time and add it through mixAt, which handles panning and the
// end of the buffer. When everything is mixed, normalise sets the peak and fadeEnds eases both
// ends, in that order.
constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Bell };

double waveAt(Wave wave, double phase) {
    // Phase counts cycles, not radians, so whole cycles are dropped here and x stays from 0 up to
    // 1 however long the tone runs.
    const double x = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2 * M_PI * x);
        case Wave::Triangle:
            // Starts at 1, falls to -1 at half a cycle and climbs back.
            return 4 * std::fabs(x - 0.5) - 1;
        case Wave::Square: {
            // A few odd harmonics only: bright but not harsh.
            double s = 0;
            for (int k = 1; k <= 7; k += 2) s += std::sin(2 * M_PI * k * x) / k;
            return s * 0.9;
        }
        case Wave::Bell:
            return 0.75 * std::sin(2 * M_PI * x) + 0.2 * std::sin(4 * M_PI * x) +
                   0.08 * std::sin(6 * M_PI * x + 0.3);
    }
    return 0;
}

// Constant-power gains of a pan position (-1 left .. 1 right); both 1 in mono.
struct PanGains {
    double left, right;
};

PanGains panGains(int channels, double pan) {
    if (channels != 2) return {1.0, 1.0};
    // The squares of the two gains add up to 1, so loudness stays even across the stereo field.
    // Pan 0 gives about 0.707 on each side and -0.45 gives about 0.85 left and 0.52 right. A pan
    // outside -1 to 1 would take the root of a negative number.
    return {std::sqrt(0.5 * (1 - pan)), std::sqrt(0.5 * (1 + pan))};
}

// Adds v at frame idx of interleaved `out`, wrapping past the end when `wrap`; false once past the end.
bool mixAt(std::vector<float>& out, int channels, long idx, double v, const PanGains& gains, bool wrap) {
    // `idx` counts frames, not floats; a stereo frame takes two floats. It must not be negative,
    // and a wrapping caller needs a buffer that is not empty, because the remainder below divides
    // by the frame count.
    const long frames = static_cast<long>(out.size() / channels);
    if (idx >= frames) {
        if (!wrap) return false;
        idx %= frames;
    }
    if (channels == 2) {
        // Adding rather than assigning lets sounds overlap. The sum may go beyond 1 here and is
        // brought back by normalise.
        out[idx * 2] += static_cast<float>(v * gains.left);
        out[idx * 2 + 1] += static_cast<float>(v * gains.right);
    } else {
        out[idx] += static_cast<float>(v);
    }
    return true;
}

// The tables below fill this struct by position, so the order of the fields matters. A new field
// belongs at the end, or every list after it shifts.
struct Tone {
    double start = 0, duration = 0.1;
    double f0 = 440, f1 = 440;  // exponential sweep from f0 to f1
    Wave wave = Wave::Sine;
    double amp = 0.5;
    double attack = 0.004, decay = 0.0;  // decay: exponential time constant, 0 = hold
    double release = 0.01;
    double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    // The depth is a share of the volume: 0.6 makes the level swing between 1 and 0.4.
    double tremoloHz = 0, tremoloDepth = 0;
    double pan = 0;  // -1 left .. 1 right
};

// Mixes into interleaved `out`; indices wrap around when `wrap` so a loop's tails continue at its start.
void addTone(std::vector<float>& out, int channels, const Tone& t, bool wrap = false) {
    const long first = static_cast<long>(t.start * kRate);
    const long count = static_cast<long>(t.duration * kRate);
    double phase = 0;
    const PanGains gains = panGains(channels, t.pan);
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kRate;
        double u = static_cast<double>(i) / count;
        // Equal times cover equal musical intervals, so the midpoint is the geometric mean: a
        // sweep from 200 to 1300 Hz passes about 510 Hz halfway. `f0` must not be zero.
        double f = t.f0 * std::pow(t.f1 / t.f0, u);
        if (t.vibratoHz > 0)
            f *= std::pow(2.0, t.vibratoDepth * std::sin(2 * M_PI * t.vibratoHz * time) / 12.0);
        // Phase is summed sample by sample because the frequency changes. Computing it as
        // frequency times time would make the pitch of sweeps and vibrato come out wrong.
        phase += f / kRate;
        double env = 1;
        if (time < t.attack) env = time / t.attack;
        // The decay runs from the very start of the tone, not from the end of the attack, and
        // multiplies with it.
        if (t.decay > 0) env *= std::exp(-time / t.decay);
        double left = t.duration - time;
        // The last `release` seconds fall in a straight line to zero whatever level the decay has
        // reached, so a held tone also ends without a click.
        if (left < t.release) env *= std::max(0.0, left / t.release);
        if (t.tremoloHz > 0) env *= 1 - t.tremoloDepth * 0.5 * (1 + std::sin(2 * M_PI * t.tremoloHz * time));
        double v = waveAt(t.wave, phase) * env * t.amp;
        // Without wrapping, the first sample past the end means the rest are past it too, so the
        // loop can stop.
        if (!mixAt(out, channels, first + i, v, gains, wrap)) break;
    }
}

// Filled by position as well. Unlike in Tone, a decay of 0 does not mean hold: the envelope
// divides by it every time, so it must be above zero.
struct Noise {
    double start = 0, duration = 0.1, amp = 0.3;
    double lowpass = 1.0;   // one-pole coefficient, 1 = no filtering
    double highpass = 0.0;  // 0 = none
    double attack = 0.002, decay = 0.05;
    double pan = 0;
    uint32_t seed = 1;
};

void addNoise(std::vector<float>& out, int channels, const Noise& n, bool wrap = false) {
    const long first = static_cast<long>(n.start * kRate);
    const long count = static_cast<long>(n.duration * kRate);
    Rng rng(n.seed);
    double lp = 0, hpPrev = 0, hpOut = 0;
    const PanGains gains = panGains(channels, n.pan);
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kRate;
        double white = rng.next() * 2 - 1;
        // Each step moves the output part of the way toward the new random value, so small
        // coefficients leave a low rumble. A coefficient of 0.03 cuts off at roughly 210 Hz, and 1
        // lets the noise through unchanged.
        lp += n.lowpass * (white - lp);
        double v = lp;
        if (n.highpass > 0) {
            // Responds to changes in the signal and lets steady levels die away, which removes the
            // low end left by the filter above.
            hpOut = n.highpass * (hpOut + v - hpPrev);
            hpPrev = v;
            v = hpOut;
        }
        double env = (time < n.attack ? time / n.attack : 1.0) * std::exp(-time / n.decay);
        double left = n.duration - time;
        // Five milliseconds of ramp at the end, because the decay may not have reached silence by
        // then.
        if (left < 0.005) env *= left / 0.005;
        v *= env * n.amp;
        if (!mixAt(out, channels, first + i, v, gains, wrap)) break;
    }
}

void normalise(std::vector<float>& s, double peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer stays as it is; the gain would otherwise divide by zero.
    if (m <= 0) return;
    // One gain covers all channels, which keeps the stereo balance. It also means the amplitudes
    // within an effect count relative to each other, not as final loudness.
    const float g = static_cast<float>(peak / m);
    for (float& v : s) v *= g;
}

// Ramps both ends to silence so no effect starts or stops with a click.
void fadeEnds(std::vector<float>& s, int channels, double fadeIn, double fadeOut) {
    const size_t frames = s.size() / channels;
    // Capped at the buffer's length so a very short sound cannot be indexed out of range. A fade
    // that rounds down to zero frames skips its loop and with it the division.
    const size_t in = std::min(frames, static_cast<size_t>(fadeIn * kRate));
    const size_t out = std::min(frames, static_cast<size_t>(fadeOut * kRate));
    for (size_t i = 0; i < in; ++i)
        for (int c = 0; c < channels; ++c) s[i * channels + c] *= static_cast<float>(i) / in;
    for (size_t i = 0; i < out; ++i)
        for (int c = 0; c < channels; ++c) s[(frames - 1 - i) * channels + c] *= static_cast<float>(i) / out;
}

double midi(double note) {
    // Note 69 is 440 Hz and 12 notes double the frequency, so note 81 is 880 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

SoundData mono(double seconds) {
    SoundData d;
    // The length is worked out at kRate and the sample rate is left at SoundData's default. The
    // two must agree, because the writer puts the struct's rate in the file and a mismatch would
    // change pitch and duration.
    d.samples.assign(static_cast<size_t>(seconds * kRate), 0.f);
    return d;
}

using Effect = std::function<void(std::vector<float>&)>;

const std::map<std::string, std::pair<double, Effect>>& effects() {
    // Built on the first call and kept from then on. Each entry gives the buffer length in seconds
    // and the function that fills it. Sound that runs past that length is cut off, so a longer
    // tail needs a larger number here as well.
    static const std::map<std::string, std::pair<double, Effect>> table = {
        {"jump_01",
         {0.22,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.2, 330, 760, Wave::Square, 0.45, 0.004, 0.09, 0.03});
              addTone(s, 1, {0, 0.2, 660, 1520, Wave::Sine, 0.2, 0.004, 0.07, 0.03});
          }}},
        {"jump_02",
         {0.32,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.14, 520, 1100, Wave::Triangle, 0.5, 0.003, 0.08, 0.02});
              addTone(s, 1, {0.09, 0.2, 760, 1700, Wave::Triangle, 0.45, 0.003, 0.09, 0.04});
              addTone(s, 1, {0.12, 0.2, 2400, 2600, Wave::Sine, 0.12, 0.003, 0.06, 0.05, 18, 0.6});
          }}},
        {"coin_01",
         {0.36,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.075, midi(83), midi(83), Wave::Square, 0.35, 0.002, 0, 0.01});
              // The second note begins 5 ms before the first one ends, so there is no gap between
              // them. It sits five semitones higher, and the next tone doubles it an octave up.
              addTone(s, 1, {0.07, 0.28, midi(88), midi(88), Wave::Square, 0.35, 0.002, 0.1, 0.05});
              addTone(s, 1, {0.07, 0.28, midi(100), midi(100), Wave::Sine, 0.12, 0.002, 0.06, 0.05});
          }}},
        {"item_spring",
         {0.55,
          [](std::vector<float>& s) {
              // Boing.
              addTone(s, 1, {0, 0.52, 180, 720, Wave::Triangle, 0.55, 0.004, 0.3, 0.08, 14, 2.5});
              addTone(s, 1, {0, 0.3, 360, 1440, Wave::Sine, 0.15, 0.004, 0.12, 0.08});
          }}},
        {"item_shield",
         {0.8,
          [](std::vector<float>& s) {
              const double notes[4] = {84, 88, 91, 96};
              for (int i = 0; i < 4; ++i) {
                  // Each note starts 0.06 s after the previous one and is shorter by as much, so
                  // all four stop together at 0.8 s.
                  addTone(s, 1,
                          {i * 0.06, 0.8 - i * 0.06, midi(notes[i]), midi(notes[i]), Wave::Bell, 0.3, 0.003,
                           0.22, 0.1, 6, 0.15});
                  // Tuned half a percent sharp against the bell. For the first note, near 1047 Hz,
                  // the two beat about five times a second and shimmer.
                  addTone(s, 1,
                          {i * 0.06, 0.5, midi(notes[i]) * 1.005, midi(notes[i]) * 1.005, Wave::Sine, 0.12,
                           0.003, 0.18, 0.1});
              }
          }}},
        {"item_magnet",
         {0.6,
          [](std::vector<float>& s) {
              Noise whoosh{0, 0.5, 0.35, 0.08, 0.0, 0.15, 0.2, 0, 11};
              addNoise(s, 1, whoosh);
              Tone t{0, 0.55, 200, 1300, Wave::Sine, 0.5, 0.01, 0.25, 0.1};
              // The tremolo is set by name because the positional list stops at the release;
              // reaching these fields that way would mean spelling out the vibrato too.
              t.tremoloHz = 22;
              t.tremoloDepth = 0.6;
              addTone(s, 1, t);
              addTone(s, 1, {0.3, 0.25, midi(96), midi(96), Wave::Bell, 0.2, 0.003, 0.08, 0.06});
          }}},
        {"death_01",
         {0.62,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.6, 760, 110, Wave::Square, 0.45, 0.003, 0.35, 0.08, 9, 0.8});
          }}},
        {"gameover",
         {1.6,
          [](std::vector<float>& s) {
              const double notes[4] = {67, 64, 60, 55};
              const double starts[4] = {0, 0.24, 0.48, 0.78};
              for (int i = 0; i < 4; ++i) {
                  // The last note is held: it starts at 0.78 s and ends at 1.58, just inside the
                  // 1.6 s buffer. The earlier ones last 0.26 s at steps of 0.24 or more.
                  double d = i == 3 ? 0.8 : 0.26;
                  addTone(s, 1,
                          {starts[i], d, midi(notes[i]), midi(notes[i]), Wave::Triangle, 0.5, 0.005,
                           i == 3 ? 0.5 : 0.2, 0.06, i == 3 ? 5.0 : 0.0, i == 3 ? 0.3 : 0.0});
                  addTone(s, 1,
                          {starts[i], d, midi(notes[i] - 12), midi(notes[i] - 12), Wave::Sine, 0.25, 0.005,
                           i == 3 ? 0.5 : 0.2, 0.06});
              }
          }}},
        {"enemy_death",
         {0.3,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.1, 950, 150, Wave::Sine, 0.7, 0.001, 0.05, 0.02});
              addNoise(s, 1, {0, 0.25, 0.45, 0.25, 0.0, 0.001, 0.06, 0, 21});
              addTone(s, 1, {0.05, 0.2, midi(91), midi(96), Wave::Bell, 0.15, 0.002, 0.06, 0.04});
          }}},
        {"stone_01",
         {0.6,
          [](std::vector<float>& s) {
              addNoise(s, 1, {0, 0.58, 0.8, 0.03, 0.0, 0.004, 0.18, 0, 31});
              addTone(s, 1, {0, 0.3, 110, 55, Wave::Sine, 0.6, 0.002, 0.1, 0.05});
              // Six short rattles follow the crash. Each has its own seed, since a shared one
              // would repeat exactly the same click.
              for (int i = 0; i < 6; ++i)
                  addNoise(s, 1, {0.03 + i * 0.07, 0.04, 0.3, 0.5, 0.6, 0.001, 0.01, 0, 40u + i});
          }}},
        {"btn_01",
         {0.09,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.085, 1050, 1150, Wave::Sine, 0.6, 0.002, 0.03, 0.02});
              addTone(s, 1, {0, 0.06, 2100, 2300, Wave::Sine, 0.2, 0.002, 0.02, 0.02});
          }}},
        {"backbtn_01",
         {0.16,
          [](std::vector<float>& s) {
              addTone(s, 1, {0, 0.06, 880, 880, Wave::Triangle, 0.5, 0.002, 0.03, 0.015});
              addTone(s, 1, {0.06, 0.09, 620, 560, Wave::Triangle, 0.5, 0.002, 0.04, 0.02});
          }}},
    };
    return table;
}

}  // namespace

SoundData synthEffect(const std::string& name) {
    auto it = effects().find(name);
    // An unknown name gives back a default SoundData instead of failing, so the caller has to
    // check for it.
    if (it == effects().end()) return {};
    SoundData d = mono(it->second.first);
    it->second.second(d.samples);
    normalise(d.samples, 0.8);
    // Fading after the level is set can only lower samples, so the peak stays at or below 0.8. The
    // ramps cover 44 frames at the start and 220 at the end.
    fadeEnds(d.samples, 1, 0.001, 0.005);
    return d;
}

SoundData synthMusic() {
    // 12 bars at 120 beats a minute: 24 s exactly. Notes that ring past the end are mixed into the
    // start, so the loop continues seamlessly; both ends are then eased to silence for the seam.
    const double beat = 0.5;
    const int bars = 12;
    const double length = bars * 4 * beat;
    SoundData d;
    d.channels = 2;
    d.samples.assign(static_cast<size_t>(length * kRate) * 2, 0.f);
    auto& s = d.samples;

    struct Chord {
        int root;  // bass MIDI note
        int tones[3];
    };
    const Chord C{48, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {60, 64, 69}}, F{41, {60, 65, 69}};
    // One chord per bar. The list and the melody below must both hold `bars` entries, as the loop
    // indexes them together without a check.
    const Chord progression[bars] = {C, G, Am, F, C, G, Am, F, F, G, Am, G};

    struct Note {
        double beats;
        int midi;  // 0 = rest
    };
    // The beats of each bar add up to 4. Every bar starts at its own time, so a wrong sum would
    // not delay later bars but would leave a gap or run into the next one.
    const std::vector<std::vector<Note>> melody = {
        {{1, 76}, {0.5, 79}, {0.5, 76}, {1, 72}, {1, 74}},
        {{1, 74}, {0.5, 71}, {0.5, 74}, {1.5, 79}, {0.5, 0}},
        {{1, 72}, {0.5, 76}, {0.5, 81}, {1, 79}, {1, 76}},
        {{1, 77}, {0.5, 76}, {0.5, 74}, {1.5, 72}, {0.5, 0}},
        {{0.5, 76}, {0.5, 76}, {1, 79}, {0.5, 81}, {0.5, 79}, {1, 76}},
        {{1, 74}, {1, 79}, {1, 83}, {1, 81}},
        {{1, 84}, {0.5, 83}, {0.5, 81}, {1, 76}, {1, 81}},
        {{1, 79}, {0.5, 81}, {0.5, 79}, {1, 77}, {1, 76}},
        {{1.5, 81}, {0.5, 79}, {1, 77}, {1, 72}},
        {{1, 71}, {1, 74}, {1, 79}, {1, 83}},
        {{1.5, 84}, {0.5, 83}, {1, 81}, {1, 76}},
        {{1, 74}, {0.5, 79}, {0.5, 77}, {1, 74}, {0.5, 71}, {0.5, 0}},
    };

    for (int bar = 0; bar < bars; ++bar) {
        const double t0 = bar * 4 * beat;
        const Chord& ch = progression[bar];
        // Lead.
        double t = t0;
        for (const Note& n : melody[bar]) {
            if (n.midi) {
                // The extra 0.25 s lets a note ring into the next: a one-beat note sounds for 0.75
                // s.
                Tone lead{t,
                          n.beats * beat + 0.25,
                          midi(n.midi),
                          midi(n.midi),
                          Wave::Bell,
                          0.26,
                          0.006,
                          0.35,
                          0.06,
                          5.5,
                          0.12};
                lead.pan = 0.05;
                addTone(s, 2, lead, true);
            }
            t += n.beats * beat;
        }
        // Arpeggio in eighths.
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            // The second half of the bar repeats the figure an octave higher. C gives 60, 64, 67,
            // 64 and then 72, 76, 79, 76.
            int note = ch.tones[order[e]] + (e >= 4 ? 12 : 0);
            Tone arp{t0 + e * beat / 2,
                     beat / 2 + 0.1,
                     midi(note),
                     midi(note),
                     Wave::Triangle,
                     0.085,
                     0.003,
                     0.12,
                     0.04};
            arp.pan = -0.45;
            // The last arpeggio note starts at 23.75 s and lasts 0.35 s, so its final 0.1 s is
            // mixed into the start of the loop.
            addTone(s, 2, arp, true);
        }
        // Soft pad.
        for (int k = 0; k < 3; ++k) {
            // A decay of 0 holds the chord for the whole bar. The slow attack and release of 0.3 s
            // let one chord fade out before the next swells in.
            Tone pad{t0, 4 * beat, midi(ch.tones[k]), midi(ch.tones[k]), Wave::Sine, 0.045, 0.3, 0, 0.3,
                     4,  0.08};
            // The three chord notes are spread over the stereo field at -0.5, 0 and 0.5.
            pad.pan = (k - 1) * 0.5;
            addTone(s, 2, pad, true);
        }
        // Bass: root, root, fifth, octave.
        const double bassAt[4] = {0, 1.5, 2, 3.5};
        const int bassNote[4] = {ch.root, ch.root, ch.root + 7, ch.root + 12};
        const double bassLen[4] = {1.3, 0.45, 1.3, 0.45};
        for (int k = 0; k < 4; ++k)
            addTone(s, 2,
                    {t0 + bassAt[k] * beat, bassLen[k] * beat, midi(bassNote[k]), midi(bassNote[k]),
                     Wave::Triangle, 0.3, 0.005, 0.4, 0.03},
                    true);
        // Drums.
        for (int b = 0; b < 4; ++b) {
            double bt = t0 + b * beat;
            // Counting from 0, beats 0 and 2 get a falling low thump; beats 1 and 3 get a noise
            // burst with a short tone beneath it.
            if (b % 2 == 0)
                addTone(s, 2, {bt, 0.16, 150, 42, Wave::Sine, 0.55, 0.001, 0.07, 0.03}, true);
            else {
                addNoise(
                    s, 2,
                    {bt, 0.16, 0.22, 0.5, 0.7, 0.001, 0.05, 0.1, static_cast<uint32_t>(500 + bar * 4 + b)},
                    true);
                addTone(s, 2, {bt, 0.08, 200, 170, Wave::Triangle, 0.12, 0.001, 0.03, 0.02}, true);
            }
            // Two ticks per beat, the off-beat one louder. The seed differs for every tick in the
            // piece, so none is an exact copy, yet each run gives the same music. The cast is
            // needed because braces do not allow an int variable to narrow to unsigned.
            for (int half = 0; half < 2; ++half)
                addNoise(s, 2,
                         {bt + half * beat / 2, 0.04, half ? 0.09 : 0.05, 0.9, 0.9, 0.0005, 0.012, 0.35,
                          static_cast<uint32_t>(900 + bar * 8 + b * 2 + half)},
                         true);
        }
        // Icy bell every other bar.
        if (bar % 2 == 0) {
            // The chord's third tone two octaves up: 67 becomes 91 for the C chord.
            Tone bell{t0,  1.8, midi(ch.tones[2] + 24), midi(ch.tones[2] + 24), Wave::Bell, 0.07, 0.002,
                      0.6, 0.2};
            bell.pan = 0.55;
            addTone(s, 2, bell, true);
        }
    }
    // Must wait until every bar is mixed, because the gain depends on the loudest sample of the
    // whole loop.
    normalise(s, 0.85);
    fadeEnds(s, 2, 0.004, 0.02);
    return d;
}

static bool writeWith(const std::string& path, const SoundData& sound, int format,
                      const std::function<void(SNDFILE*)>& setup) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = sound.channels;
    info.format = format;
    // Fails when the installed libsndfile cannot write this combination, which for MP3 depends on
    // how the library was built.
    if (!sf_format_check(&info)) return false;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    // Encoder settings have to be in place before the first samples are written.
    if (setup) setup(f);
    sf_count_t frames = static_cast<sf_count_t>(sound.frames());
    // The count is in frames, so a stereo frame counts once. A short write is remembered rather
    // than returned at once, because the file still has to be closed.
    bool ok = sf_writef_float(f, sound.samples.data(), frames) == frames;
    // sf_close comes first so that it runs even after a short write; the other way round, && would
    // skip it and leave the file open.
    return sf_close(f) == 0 && ok;
}

bool writeWav(const std::string& path, const SoundData& sound) {
    // Sixteen-bit samples reach full scale at 1.0, so the peaks of 0.8 and 0.85 set above leave
    // headroom.
    return writeWith(path, sound, SF_FORMAT_WAV | SF_FORMAT_PCM_16, nullptr);
}

bool writeMp3(const std::string& path, const SoundData& sound) {
    return writeWith(path, sound, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, [](SNDFILE* f) {
        int mode = SF_BITRATE_MODE_CONSTANT;
        sf_command(f, SFC_SET_BITRATE_MODE, &mode, sizeof(mode));
        // The level goes from 0 to 1, and the bitrate mode is chosen before it.
        double level = 0.5;
        sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
    });
}

}  // namespace assetgen
