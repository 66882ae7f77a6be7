// The output limiter on made-up mixes: what passes untouched, what it holds under the ceiling, and how its
// gain comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/audio/Limiter.h"

namespace engine::test {
namespace {

constexpr int kRate = 44100;
constexpr float kTau = 6.2831853f;

// Interleaved stereo: `left` and `right` of the time in seconds, for `seconds`.
std::vector<float> Stereo(double seconds, const std::function<float(double)>& left,
                          const std::function<float(double)>& right) {
    std::vector<float> s;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s.push_back(left(t));
        s.push_back(right(t));
    }
    return s;
}

std::function<float(double)> Tone(float amplitude, float hz, float phase = 0.0f) {
    return [=](double t) { return amplitude * std::sin(kTau * hz * static_cast<float>(t) + phase); };
}

// Eight effects at full scale starting together, each its own pitch and phase.
float EightVoices(double t) {
    float sum = 0.0f;
    for (int v = 0; v < 8; ++v) sum += Tone(1.0f, 220.0f + 110.0f * v, 0.3f * v)(t);
    return sum;
}

float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// Processes in device-sized buffers, as the mixer hands them over.
void Limit(Limiter& limiter, std::vector<float>& s) {
    for (std::size_t at = 0; at < s.size(); at += 2048)
        limiter.Process(std::span<float>(s).subspan(at, std::min<std::size_t>(2048, s.size() - at)));
}

TEST(Limiter, KeepsEveryMixWithinTheCeilingAndQuietOnesUntouched) {
    struct Case {
        const char* name;
        std::function<float(double)> left, right;
        float loudestAtLeast;  // of the output: not limited into silence
        bool untouched;
    };
    const LimiterSettings settings;
    const Case cases[] = {
        {"silence", Tone(0.0f, 1.0f), Tone(0.0f, 1.0f), 0.0f, true},
        {"one effect at the content's level", Tone(0.45f, 330.0f), Tone(0.45f, 330.0f, 1.0f), 0.44f, true},
        {"one source past full scale", Tone(1.6f, 440.0f), Tone(1.6f, 440.0f), 0.85f, false},
        {"eight full-scale voices together", EightVoices, EightVoices, 0.85f, false},
        {"a loud left side and a quiet right", Tone(3.0f, 550.0f), Tone(0.3f, 220.0f), 0.85f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> in = Stereo(0.5, c.left, c.right);
        std::vector<float> out = in;
        Limiter limiter(kRate, 2, settings);
        Limit(limiter, out);
        EXPECT_LE(Peak(out), settings.ceiling);
        EXPECT_GE(Peak(out), c.loudestAtLeast);
        if (c.untouched) {
            EXPECT_EQ(out, in);
        }
    }
}

// One gain for both channels: the quiet side goes down as much as the loud one, the picture stays put.
TEST(Limiter, ALoudSideLowersTheOtherByTheSameGain) {
    std::vector<float> s = Stereo(0.1, Tone(2.0f, 440.0f), Tone(0.2f, 440.0f));
    Limiter limiter(kRate, 2);
    Limit(limiter, s);
    for (std::size_t i = 0; i < s.size(); i += 2) ASSERT_NEAR(s[i + 1], s[i] / 10.0f, 1e-6f) << i;
}

// After a burst the gain climbs back smoothly (no step a listener hears as a click) and reaches 1 once the
// release has passed; the quiet sound after it then comes through unchanged.
TEST(Limiter, ASustainedToneReturnsToUnityGainAfterTheRelease) {
    const LimiterSettings settings;
    Limiter limiter(kRate, 2, settings);
    std::vector<float> burst = Stereo(1.0, Tone(2.5f, 330.0f), Tone(2.5f, 330.0f));
    Limit(limiter, burst);
    EXPECT_LT(limiter.Gain(), 0.5f);

    const std::vector<float> after = Stereo(0.1, Tone(0.45f, 330.0f), Tone(0.45f, 330.0f));
    float gain = limiter.Gain();
    for (double t = 0.0; t < 4 * settings.releaseSeconds; t += 0.1) {
        std::vector<float> s = after;
        for (std::size_t i = 0; i < s.size(); i += 2) {
            limiter.Process(std::span<float>(s).subspan(i, 2));
            ASSERT_LE(limiter.Gain() - gain, 0.001f) << "at " << t << " s";
            gain = limiter.Gain();
        }
    }
    EXPECT_EQ(limiter.Gain(), 1.0f);
    std::vector<float> s = after;
    Limit(limiter, s);
    EXPECT_EQ(s, after);
}

TEST(Limiter, RefusesSettingsThatCannotLimit) {
    const LimiterSettings bad[] = {
        {0.0f, 0.9f, 0.1f}, {0.9f, 0.5f, 0.1f}, {0.5f, 1.2f, 0.1f}, {0.5f, 0.9f, 0.0f}};
    for (const LimiterSettings& s : bad) EXPECT_THROW(Limiter(kRate, 2, s), std::invalid_argument);
    EXPECT_THROW(Limiter(0, 2), std::invalid_argument);
    EXPECT_THROW(Limiter(kRate, 0), std::invalid_argument);
}

}  // namespace
}  // namespace engine::test
