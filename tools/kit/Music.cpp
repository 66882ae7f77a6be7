/*
 * Composes a backing track from a style: the progression and tempo give a list of bars, each bar
 * gets chords, bass and drums, and a melody is laid over them all. Every part mixes its notes into
 * one shared sound at times in seconds. The melody's random choices depend only on the style's
 * seed, so the same style gives the same tune.
 */
#include <random>

#include "tools/kit/AudioKit.h"
#include "tools/kit/Synth.h"

namespace swirlkit::kit {

namespace {

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};

// The MIDI note of scale degree `d` (any integer; 7 is the octave) above the tonic.
int Degree(int key, int d) {
    // Division rounds toward zero, so negative degrees are shifted to round down: d = -1 gives
    // octave -1 and step 6, which is key - 12 + 11, one semitone below the tonic.
    const int octave = (d >= 0 ? d / 7 : (d - 6) / 7);
    return key + 12 * octave + kMajor[((d % 7) + 7) % 7];
}

struct Bar {
    double start, length;
    int root;  // scale degree
};

void Chords(Sound& mix, const MusicStyle& st, const Bar& b) {
    // Stacking every other scale degree keeps the chord in key: root 0 gives semitones 0, 4, 7
    // (major) and root 1 gives 2, 5, 9 (minor).
    for (int third = 0; third < 3; ++third) {
        const Sound n = Note(NoteHz(Degree(st.key, b.root + 2 * third)), static_cast<float>(b.length * 0.96), Timbre::Pad,
                             {0.15f, 0.3f, 0.7f, 0.35f});
        mix.Mix(n, b.start, 0.07f);
    }
}

void Bass(Sound& mix, const MusicStyle& st, const Bar& b) {
    const double beat = b.length / 4.0;
    // The third beat moves four scale degrees above the root; the other beats stay on it.
    const int pattern[4] = {0, 0, 4, 0};
    for (int i = 0; i < 4; ++i) {
        const int midi = Degree(st.key - 24, b.root + pattern[i]);
        mix.Mix(Note(NoteHz(midi), static_cast<float>(beat * 0.7), Timbre::Soft, {0.005f, 0.12f, 0.5f, 0.08f}), b.start + beat * i, 0.22f);
    }
}

void Drums(Sound& mix, const Bar& b, std::uint32_t seed) {
    const double beat = b.length / 4.0;
    for (int i = 0; i < 4; ++i) {
        // The low thump has zero gain on odd i, so it sounds on the first and third beats, and the
        // noise burst below takes the second and fourth.
        mix.Mix(Note(110.0f, 0.09f, Timbre::Sine, {0.002f, 0.08f, 0.0f, 0.05f}, 45.0f), b.start + beat * i, i % 2 ? 0.0f : 0.35f);
        if (i % 2) mix.Mix(Noise(0.16f, 3500.0f, 0.05f, seed + static_cast<std::uint32_t>(i)), b.start + beat * i, 0.22f);
        for (int half = 0; half < 2; ++half)
            mix.Mix(Noise(0.05f, 9000.0f, 0.012f, seed + 97u * static_cast<std::uint32_t>(i + half)), b.start + beat * (i + 0.5 * half), 0.06f);
    }
}

// A melody of eighth notes that walks by steps and leaps between chord tones, as one phrase per four
// bars, so that phrases repeat as songs do (A A B A).
std::vector<int> Phrase(const MusicStyle& st, std::uint32_t seed, std::size_t firstBar) {
    std::mt19937 g(seed);
    std::vector<int> notes;  // scale degrees; -100 = rest
    int d = 4;
    for (std::size_t bar = 0; bar < 4; ++bar) {
        const int root = st.progression[(firstBar + bar) % st.progression.size()];
        for (int e = 0; e < 8; ++e) {
            // One draw decides both movement and rests. On even eighths a value below 45 leaps to
            // a chord tone; otherwise anything below 80 steps up or down, 80 to 89 repeats the
            // pitch, and 90 or more rests and keeps the pitch for later. Adding or removing a draw
            // changes the notes that follow.
            const std::uint32_t r = g() % 100;
            if (e % 2 == 0 && r < 45) {
                const int tones[3] = {root, root + 2, root + 4};
                // Finds the chord tone nearest to d, also trying an octave either way. Ties keep
                // the earlier find: with d = 4 and root 3, tones 3 and 5 are equally near and 3
                // wins.
                int best = tones[0];
                for (int t : tones)
                    for (int o = -7; o <= 7; o += 7)
                        if (std::abs(t + o - d) < std::abs(best - d)) best = t + o;
                d = best;
            } else if (r < 80) {
                d += (g() % 2) ? 1 : -1;
            }
            // Holds the tune between the tonic and the fifth above its octave.
            d = std::clamp(d, 0, 11);
            notes.push_back(r >= 90 ? -100 : d);
        }
    }
    return notes;
}

void Melody(Sound& mix, const MusicStyle& st, const std::vector<Bar>& bars) {
    const auto a = Phrase(st, st.seed, 0), b = Phrase(st, st.seed + 1u, 4);
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        // In each group of 16 bars, bars 8 to 11 play the second phrase.
        const bool phraseB = (bar / 4) % 4 == 2;
        const auto& notes = phraseB ? b : a;
        const double eighth = bars[bar].length / 8.0;
        for (int e = 0; e < 8; ++e) {
            const int d = notes[(bar % 4) * 8 + static_cast<std::size_t>(e)];
            if (d == -100) continue;
            const Sound n = Note(NoteHz(Degree(st.key + 12, d)), static_cast<float>(eighth * 0.85), Timbre::Reed,
                                 {0.01f, 0.08f, 0.55f, 0.12f}, 0.0f, 0.004f);
            mix.Mix(n, bars[bar].start + eighth * e, 0.13f);
        }
    }
}

}  // namespace

Sound Music(const MusicStyle& st) {
    Sound mix;
    // Four beats to a bar: 120 beats a minute makes a bar of 2 seconds.
    const double barLength = 4.0 * 60.0 / st.bpm;
    std::vector<Bar> bars;
    // The progression repeats when it is shorter than the piece; it must not be empty, since its
    // size is the divisor.
    for (int i = 0; i < st.bars; ++i)
        bars.push_back({i * barLength, barLength, st.progression[static_cast<std::size_t>(i) % st.progression.size()]});
    for (const auto& b : bars) {
        Chords(mix, st, b);
        Bass(mix, st, b);
        Drums(mix, b, st.seed * 31u);
    }
    Melody(mix, st, bars);
    // Cuts off notes that ring past the last bar. This comes before the fade, which would
    // otherwise lose its end to the cut.
    mix.samples.resize(static_cast<std::size_t>(st.bars * barLength * mix.rate));
    mix.Normalize(0.8f);
    Fade(mix, 0.05f, 1.5f);
    return mix;
}

}  // namespace swirlkit::kit
