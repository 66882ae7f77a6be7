#pragma once
// What a game sounds like as a player hears it: the shipped clips, looked for in what the mixer output
// gave the device (tests/engine/audio/DiskAudioCapture.h), and frames stepped at the device's own pace so
// that what is heard keeps the game's timing.
//   std::vector<float> heard = hearing::Mono(capture.Samples());
//   std::vector<float> win = hearing::AtMatchRate(hearing::Clip(content, "win"), 0.4);
//   std::vector<double> at = hearing::Onsets(hearing::Match(heard, win), 0.5f, 0.4);
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/MixerAudioOutput.h"
#include "tests/support/TestHost.h"
#include "tools/kit/Wav.h"

namespace hearing {

namespace kit = swirlkit::kit;

inline constexpr int kMatchRate =
    11025;  // samples per second at which clips are looked for in what was heard

// A shipped effect, assets/sounds/<name>.wav of the built content folder `content`.
inline kit::Sound Clip(const std::filesystem::path& content, const std::string& name) {
    std::ifstream in(content / ("assets/sounds/" + name + ".wav"), std::ios::binary);
    return kit::DecodeWav({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Mono, each sample the mean of `factor` frames of `channels` interleaved samples.
inline std::vector<float> Reduce(const std::vector<float>& s, int channels, int factor) {
    const auto block = static_cast<std::size_t>(channels * factor);
    std::vector<float> out;
    for (std::size_t i = 0; i + block <= s.size(); i += block) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < block; ++k) sum += s[i + k];
        out.push_back(sum / static_cast<float>(block));
    }
    return out;
}

// The device's interleaved samples, mono at the match rate.
inline std::vector<float> Mono(const std::vector<float>& device) {
    return Reduce(device, engine::MixerAudioOutput::kDeviceChannels,
                  engine::MixerAudioOutput::kDeviceRate / kMatchRate);
}

// The clip's first `seconds` (all of it when shorter), at the rate it is looked for at.
inline std::vector<float> AtMatchRate(const kit::Sound& clip, double seconds) {
    std::vector<float> s = Reduce(clip.samples, 1, clip.rate / kMatchRate);
    s.resize(std::min(s.size(), static_cast<std::size_t>(seconds * kMatchRate)));
    return s;
}

// How much of what was heard at each position is `clip` (normalised cross-correlation): near 1 where the
// clip sounds alone, well under where it does not sound.
inline std::vector<float> Match(const std::vector<float>& heard, const std::vector<float>& clip) {
    double clipEnergy = 0.0;
    for (float v : clip) clipEnergy += static_cast<double>(v) * v;
    std::vector<float> match;
    if (heard.size() < clip.size()) return match;
    // The energy of what was heard under the clip, slid along with it.
    double energy = 0.0;
    for (std::size_t i = 0; i < clip.size(); ++i) energy += static_cast<double>(heard[i]) * heard[i];
    for (std::size_t at = 0; at + clip.size() <= heard.size(); ++at) {
        if (at > 0) {
            const double gone = heard[at - 1], come = heard[at + clip.size() - 1];
            energy = std::max(0.0, energy - gone * gone + come * come);
        }
        // In eight running sums, which the compiler can keep in vector registers: this loop is most of a
        // search's time.
        float lanes[8] = {};
        const float* h = heard.data() + at;
        std::size_t i = 0;
        for (; i + 8 <= clip.size(); i += 8)
            for (std::size_t k = 0; k < 8; ++k) lanes[k] += h[i + k] * clip[i + k];
        double dot = 0.0;
        for (; i < clip.size(); ++i) dot += static_cast<double>(h[i]) * clip[i];
        for (float l : lanes) dot += l;
        match.push_back(energy > 1e-12 ? static_cast<float>(dot / std::sqrt(energy * clipEnergy)) : 0.0f);
    }
    return match;
}

// The times (seconds) at which the clip starts: the best match of each stretch of at least `apart`
// seconds where it passes `threshold`.
inline std::vector<double> Onsets(const std::vector<float>& match, float threshold, double apart) {
    std::vector<double> onsets;
    const auto gap = static_cast<std::size_t>(apart * kMatchRate);
    for (std::size_t i = 0; i < match.size(); ++i) {
        if (match[i] < threshold) continue;
        const std::size_t end = std::min(match.size(), i + gap);
        const auto best = std::max_element(match.begin() + static_cast<std::ptrdiff_t>(i),
                                           match.begin() + static_cast<std::ptrdiff_t>(end));
        onsets.push_back(static_cast<double>(best - match.begin()) / kMatchRate);
        i = end;
    }
    return onsets;
}

// Runs frames at the pace of the sound device, so that what is heard keeps the game's timing.
inline void StepInRealTime(engine::test::TestHost& host, int frames) {
    auto due = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        host.Step();
        due += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
    }
}

}  // namespace hearing
