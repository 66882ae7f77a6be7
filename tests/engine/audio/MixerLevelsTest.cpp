// What the SDL_mixer output sends to the device, heard through SDL's disk driver: one effect at the
// content's level comes out as loud as it went in, and many loud effects started together never clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/MixerAudioOutput.h"
#include "tests/engine/audio/DiskAudioCapture.h"

namespace engine::test {
namespace {

// A mono 16-bit WAV of a sine at the device's rate (so that nothing is resampled), `amplitude` of full scale.
void WriteTone(const std::filesystem::path& file, double seconds, float hz, float amplitude) {
    const auto frames = static_cast<std::uint32_t>(seconds * MixerAudioOutput::kDeviceRate);
    std::ofstream out(file, std::ios::binary);
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    out << "RIFF";
    put(36 + frames * 2, 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(MixerAudioOutput::kDeviceRate, 4);
    put(MixerAudioOutput::kDeviceRate * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / MixerAudioOutput::kDeviceRate;
        const auto v =
            static_cast<std::int16_t>(std::lround(32767.0 * amplitude * std::sin(6.283185307 * hz * t)));
        put(static_cast<std::uint16_t>(v), 2);
    }
}

// Plays `voices` voices of `clip` at once at full volume, waits until they end, and returns what the device
// was given.
std::vector<float> Hear(const std::filesystem::path& clipFile, int voices) {
    DiskAudioCapture capture;
    {
        MixerAudioOutput out;
        const AudioClip clip = AudioClip::Load(clipFile, "sounds/tone.wav");
        std::vector<AudioOutput::Voice> playing;
        for (int v = 0; v < voices; ++v) playing.push_back(out.Play(clip, 1.0f, false));
        const auto busy = [&] {
            return std::any_of(playing.begin(), playing.end(), [&](auto p) { return out.IsPlaying(p); });
        };
        for (int wait = 0; wait < 200 && busy(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return capture.Samples();
}

TEST(MixerLevels, OneEffectPassesAsItIsAndManyTogetherNeverClip) {
    struct Case {
        const char* name;
        float amplitude;
        int voices;
        float least, most;  // of the loudest sample the device was given
    };
    const Case cases[] = {
        {"one effect at the content's level", 0.45f, 1, 0.44f, 0.46f},
        {"eight full-scale voices at once", 1.0f, 8, 0.85f, 0.999f},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTone(folder.Path() / "tone.wav", 0.25, 440.0f, c.amplitude);
        float peak = 0.0f;
        for (float v : Hear(folder.Path() / "tone.wav", c.voices)) peak = std::max(peak, std::abs(v));
        EXPECT_GE(peak, c.least);
        EXPECT_LE(peak, c.most);
    }
}

}  // namespace
}  // namespace engine::test
