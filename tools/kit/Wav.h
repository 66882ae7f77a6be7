#pragma once
// Sound as the generators make it: mono float samples in -1..1 at one sample rate, written as 16-bit
// PCM WAV.
#include <cstdint>
#include <vector>

namespace swirlkit::kit {

inline constexpr int kSampleRate = 22050;

struct Sound {
    int rate = kSampleRate;
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / rate; }
    // Mixes `other` in starting at `at` seconds, scaled by `gain`; grows as needed.
    void Mix(const Sound& other, double at, float gain = 1.0f);
    // Scales so that the loudest sample reaches `peak`.
    void Normalize(float peak = 0.89f);
};

std::vector<std::uint8_t> EncodeWav(const Sound& sound);
// The samples of a 16-bit PCM mono or stereo WAV (stereo is averaged); throws std::runtime_error otherwise.
Sound DecodeWav(const std::vector<std::uint8_t>& bytes);

}  // namespace swirlkit::kit
