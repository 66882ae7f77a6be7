// The ball-drop game as a player hears it. The shipped level is played in real time through the SDL_mixer
// output and heard through SDL's disk audio driver (no sound card): the ball bounces on the top ring, then
// is set down on the win platform. Nothing the device is given clips, and once the win sounds no bounce
// follows it (the landing that wins is heard with it, the won ball's later ones are not). Beside it, the
// content kit's effects: all well under full scale, a smash as loud as a bounce.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/MixerAudioOutput.h"
#include "engine/render/InstallRendering.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InstallUi.h"
#include "tests/e2e/HeardSound.h"
#include "tests/engine/audio/DiskAudioCapture.h"
#include "tests/support/GameHost.h"
#include "tools/kit/Synth.h"

namespace {

namespace kit = swirlkit::kit;

const std::filesystem::path kContent{SWIRLKIT_CONTENT_BUILD_DIR};

kit::Sound Clip(const std::string& name) {
    return hearing::Clip(kContent, name);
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
        hearing::StepInRealTime(host, 60);
        const engine::GameObject* platform = host.scene().FindWithTag("Win");
        if (!platform) throw std::runtime_error("the level has no win platform");
        host.Object("Ball").transform().SetPosition(platform->transform().Position() +
                                                    engine::Vec3(0, 0.25f, -1.05f));
        hearing::StepInRealTime(host, 90);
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
    const std::vector<float> heard = hearing::Mono(device);
    const std::vector<double> wins =
        hearing::Onsets(hearing::Match(heard, hearing::AtMatchRate(Clip("win"), 0.4)), 0.5f, 0.4);
    ASSERT_EQ(wins.size(), 1u) << "the win is heard once";
    const std::vector<double> bounces =
        hearing::Onsets(hearing::Match(heard, hearing::AtMatchRate(Clip("bounce"), 1.0)), 0.5f, 0.1);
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
