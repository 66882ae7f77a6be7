// The ball-drop game as a player hears it. The shipped level is played in real time through the SDL_mixer
// output and heard through SDL's disk audio driver (no sound card): the ball bounces on the top ring, then
// is set down on the win platform. Nothing the device is given clips, and once the win sounds no bounce
// follows it (the landing that wins is heard with it, the won ball's later ones are not). Beside it, the
// content kit's effects: all well under full scale, a smash as loud as a bounce.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "tests/engine/audio/DiskAudioCapture.h"
#include "tests/support/GameHost.h"
#include "tools/kit/Synth.h"

namespace {

namespace kit = swirlkit::kit;

const std::filesystem::path kContent{SWIRLKIT_CONTENT_BUILD_DIR};
constexpr int kMatchRate = 11025;  // samples per second at which clips are looked for in what was heard

kit::Sound Clip(const std::string& name) {
    std::ifstream in(kContent / ("assets/sounds/" + name + ".wav"), std::ios::binary);
    return kit::DecodeWav({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// Mono, each sample the mean of `factor` frames of `channels` interleaved samples.
std::vector<float> Reduce(const std::vector<float>& s, int channels, int factor) {
    const auto block = static_cast<std::size_t>(channels * factor);
    std::vector<float> out;
    for (std::size_t i = 0; i + block <= s.size(); i += block) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < block; ++k) sum += s[i + k];
        out.push_back(sum / static_cast<float>(block));
    }
    return out;
}

// The clip's first `seconds` (all of it when shorter), at the rate it is looked for at.
std::vector<float> AtMatchRate(const kit::Sound& clip, double seconds) {
    std::vector<float> s = Reduce(clip.samples, 1, clip.rate / kMatchRate);
    s.resize(std::min(s.size(), static_cast<std::size_t>(seconds * kMatchRate)));
    return s;
}

// How much of what was heard at each position is `clip` (normalised cross-correlation): near 1 where the
// clip sounds alone, well under where it does not sound.
std::vector<float> Match(const std::vector<float>& heard, const std::vector<float>& clip) {
    double clipEnergy = 0.0;
    for (float v : clip) clipEnergy += static_cast<double>(v) * v;
    std::vector<float> match;
    for (std::size_t at = 0; at + clip.size() <= heard.size(); ++at) {
        double dot = 0.0, energy = 0.0;
        for (std::size_t i = 0; i < clip.size(); ++i) {
            dot += static_cast<double>(heard[at + i]) * clip[i];
            energy += static_cast<double>(heard[at + i]) * heard[at + i];
        }
        match.push_back(energy > 0.0 ? static_cast<float>(dot / std::sqrt(energy * clipEnergy)) : 0.0f);
    }
    return match;
}

// The times (seconds) at which the clip starts: the best match of each stretch of at least `apart`
// seconds where it passes `threshold`.
std::vector<double> Onsets(const std::vector<float>& match, float threshold, double apart) {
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
void StepInRealTime(engine::test::TestHost& host, int frames) {
    auto due = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        host.Step();
        due += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(due);
    }
}

// The device's samples (interleaved stereo floats at 44.1 kHz) over a level: the ball left to bounce on
// the top ring for a second, then set down on the win platform, then 1.5 s more.
std::vector<float> PlayToTheWin() {
    engine::test::DiskAudioCapture capture;
    {
        engine::test::GameHost game(engine::test::ShippedContent{kContent});
        engine::test::TestHost& host = game.host;
        engine::InstallRendering(host.host(), engine::RenderMode::Null);
        engine::InstallUi(host.host());
        host.services().Replace<engine::AudioOutput>(std::make_unique<engine::MixerAudioOutput>());
        host.services().random.Seed(2);
        host.services().scenes.LoadNow("BallDrop");
        StepInRealTime(host, 60);
        const engine::GameObject* platform = host.scene().FindWithTag("Win");
        if (!platform) throw std::runtime_error("the level has no win platform");
        host.Object("Ball").transform().SetPosition(platform->transform().Position() +
                                                    engine::Vec3(0, 0.25f, -1.05f));
        StepInRealTime(host, 90);
    }
    return capture.Samples();
}

void ExpectNothingClips(const std::vector<float>& heard) {
    float peak = 0.0f;
    std::size_t clipped = 0;
    for (float v : heard) {
        peak = std::max(peak, std::abs(v));
        if (std::abs(v) >= 1.0f) ++clipped;
    }
    EXPECT_GT(peak, 0.05f) << "the level was heard";
    EXPECT_LT(peak, 1.0f) << clipped << " samples at or past full scale";
}

void ExpectNoBounceAfterTheWin(const std::vector<float>& device) {
    const std::vector<float> heard = Reduce(device, engine::MixerAudioOutput::kDeviceChannels,
                                            engine::MixerAudioOutput::kDeviceRate / kMatchRate);
    const std::vector<double> wins = Onsets(Match(heard, AtMatchRate(Clip("win"), 0.4)), 0.5f, 0.4);
    ASSERT_EQ(wins.size(), 1u) << "the win is heard once";
    const std::vector<double> bounces = Onsets(Match(heard, AtMatchRate(Clip("bounce"), 1.0)), 0.5f, 0.1);
    // The landing that wins is heard with the win: in the same device buffer or the next (23 ms each).
    const double won = wins[0] + 0.05;
    EXPECT_TRUE(std::any_of(bounces.begin(), bounces.end(), [&](double t) { return t < wins[0] - 0.05; }))
        << "the bounces on the top ring are heard (and found)";
    for (double t : bounces) EXPECT_LT(t, won) << "a bounce " << t - wins[0] << " s after the win began";
}

// One capture for both checks: it takes its time in real time.
TEST(BallDropSound, AWonLevelNeverClipsAndNoBounceFollowsTheWin) {
    const std::vector<float> heard = PlayToTheWin();
    ExpectNothingClips(heard);
    ExpectNoBounceAfterTheWin(heard);
}

// Levels as the kit writes them (Loudness: the RMS of the loudest 100 ms). Every effect leaves room for
// another on top of it, and a smash, the reward for holding on, is never quieter than the plain bounce
// that comes at every landing.
TEST(BallDropClips, EveryEffectPeaksWellUnderFullScaleAndASmashIsAsLoudAsABounce) {
    for (const char* name : {"paint_loop", "click", "ring_break", "bounce", "power_up", "win", "lose"}) {
        const kit::Sound s = Clip(name);
        EXPECT_LE(kit::Decibels(kit::Peak(s)), -5.9f) << name;
        EXPECT_GE(kit::Decibels(kit::Loudness(s)), -20.0f) << name << " is still heard";
    }
    const kit::Sound smash = Clip("ring_break"), bounce = Clip("bounce");
    EXPECT_GE(kit::Loudness(smash), kit::Loudness(bounce));
    EXPECT_GE(kit::Peak(smash), kit::Peak(bounce));
}

// The measure the levels are set by: a sound's loudest tenth of a second, however long or short it is.
TEST(BallDropClips, LoudnessIsTheRmsOfTheLoudestTenthOfASecond) {
    struct Case {
        const char* name;
        double silenceBefore, toneSeconds, silenceAfter;
        float amplitude, loudness;
    };
    const Case cases[] = {
        {"a long tone", 0.0, 1.0, 0.0, 1.0f, 0.7071f},
        {"a short one among silence", 0.5, 0.1, 0.5, 0.5f, 0.3536f},
        {"a clip shorter than the window", 0.0, 0.05, 0.0, 1.0f, 0.7071f},
    };
    for (const Case& c : cases) {
        kit::Sound s;
        const auto at = [&](double t) { return static_cast<std::size_t>(t * s.rate); };
        s.samples.assign(at(c.silenceBefore + c.toneSeconds + c.silenceAfter), 0.0f);
        for (std::size_t i = at(c.silenceBefore); i < at(c.silenceBefore + c.toneSeconds); ++i)
            s.samples[i] = c.amplitude * static_cast<float>(
                                             std::sin(6.283185307 * 441.0 * static_cast<double>(i) / s.rate));
        EXPECT_NEAR(kit::Loudness(s), c.loudness, 0.005f) << c.name;
    }
}

}  // namespace
