// Sounds and music: real clips of sensible length, and music that is more than one tone; the music and
// the voices as Ogg Vorbis whose headers give the game the lengths the sound really has.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "tests/content/ContentPaths.h"
#include "tools/kit/AudioKit.h"
#include "tools/kit/Ogg.h"
#include "tools/kit/Synth.h"

namespace kit = swirlkit::kit;
using namespace content_test;

// Decodes the built sound, music and voice files and checks their length and content, then checks
// the WAV encoder against its decoder. Effects need a peak above 0.3, so a silent file of the
// right length fails. Music is judged by StrongSemitones at two places in each track, and a single
// generated tone serves as the counter-example for that measure.
TEST(Media, EffectsAreShortAudibleClips) {
    for (const char* name : {"paint_loop", "click", "ring_break", "bounce", "power_up", "win", "lose"}) {
        SCOPED_TRACE(name);
        const auto s = kit::DecodeWav(ReadBytes(kBuilt / (std::string("assets/sounds/") + name + ".wav")));
        EXPECT_GT(s.Seconds(), 0.02);
        EXPECT_LT(s.Seconds(), 3.0);
        float peak = 0.0f;
        for (float v : s.samples) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.3f);
    }
}

// Counts the strong peaks of a crude spectrum (Goertzel over the semitones of three octaves) of one
// second of music: a chord with a melody has several, a lone tone one.
static int StrongSemitones(const kit::Sound& s, double from) {
    std::vector<double> power;
    const auto start = static_cast<std::size_t>(from * s.rate);
    for (int midi = 36; midi < 84; ++midi) {
        const double w = 2.0 * 3.141592653589793 * 440.0 * std::pow(2.0, (midi - 69) / 12.0) / s.rate;
        double q1 = 0, q2 = 0;
        for (std::size_t i = start; i < start + static_cast<std::size_t>(s.rate); ++i) {
            const double q0 = 2.0 * std::cos(w) * q1 - q2 + s.samples[i];
            q2 = q1, q1 = q0;
        }
        power.push_back(q1 * q1 + q2 * q2 - 2.0 * std::cos(w) * q1 * q2);
    }
    const double most = *std::max_element(power.begin(), power.end());
    return static_cast<int>(
        std::count_if(power.begin(), power.end(), [&](double p) { return p > most * 0.08; }));
}

TEST(Media, MusicTracksLastThirtySecondsAndCarryChords) {
    for (const char* name : {"track_0", "track_1", "balldrop_track"}) {
        SCOPED_TRACE(name);
        const auto file = kBuilt / (std::string("assets/music/") + name + ".ogg");
        const auto s = kit::DecodeOgg(ReadBytes(file));
        EXPECT_GE(s.Seconds(), 30.0);
        // The music player waits the header's length before the next track.
        EXPECT_NEAR(engine::AudioClip::Load(file, name).length, s.Seconds(), 0.001);
        EXPECT_GE(StrongSemitones(s, 5.0), 3);
        EXPECT_GE(StrongSemitones(s, 20.0), 3);
    }
}

// 440 Hz falls exactly on semitone 69, so its neighbours must stay under the limit and the count
// must be 1.
TEST(Media, ASingleToneIsNotMusic) {
    const kit::Sound tone = kit::Note(440.0f, 3.0f, kit::Timbre::Sine, {});
    EXPECT_EQ(StrongSemitones(tone, 1.0), 1);
}

TEST(Media, TutorialVoicesExistInBothLanguages) {
    const auto lines = kit::LoadVoiceLines(kSource / "assets/voices.json");
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines)
        for (const char* lang : {"ru", "en"}) {
            const auto file =
                kBuilt / ("assets/voices/tutorial_" + std::to_string(l.step) + "_" + lang + ".ogg");
            SCOPED_TRACE(file.string());
            const auto s = kit::DecodeOgg(ReadBytes(file));
            EXPECT_GT(s.Seconds(), 0.5);
            EXPECT_NEAR(engine::AudioClip::Load(file, file.string()).length, s.Seconds(), 0.001);
        }
}

TEST(Media, WavRoundTripKeepsSamples) {
    kit::Sound s;
    s.samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f};
    const auto back = kit::DecodeWav(kit::EncodeWav(s));
    ASSERT_EQ(back.samples.size(), s.samples.size());
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        EXPECT_NEAR(back.samples[i], s.samples[i], 1.0 / 32000);
    EXPECT_EQ(back.rate, kit::kSampleRate);
}

// What the encoder must keep of a sound: every sample's place (its length and rate), and what it sounds
// like (the semitones of a chord, a lone tone's one), within a lossy codec's error.
TEST(Media, OggKeepsLengthRateAndPitch) {
    kit::Sound chord = kit::Note(261.63f, 2.0f, kit::Timbre::Sine, {});
    chord.Mix(kit::Note(329.63f, 2.0f, kit::Timbre::Sine, {}), 0.0);
    chord.Mix(kit::Note(392.0f, 2.0f, kit::Timbre::Sine, {}), 0.0);
    chord.Normalize(0.8f);
    const struct {
        const char* what;
        kit::Sound sound;
        int semitones;
    } cases[] = {{"a lone tone", kit::Note(440.0f, 2.0f, kit::Timbre::Sine, {}), 1}, {"a chord", chord, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto back = kit::DecodeOgg(kit::EncodeOgg(c.sound));
        EXPECT_EQ(back.rate, c.sound.rate);
        EXPECT_EQ(back.samples.size(), c.sound.samples.size());
        EXPECT_EQ(StrongSemitones(back, 0.5), c.semitones);
        EXPECT_EQ(kit::EncodeOgg(c.sound), kit::EncodeOgg(c.sound)) << "two encodings differ";
    }
}
