#include "tools/kit/Synth.h"

#include <algorithm>
#include <cmath>

namespace swirlkit::kit {

namespace {

constexpr double kTau = 6.283185307179586;

float Wave(Timbre t, double phase) {
    const double s1 = std::sin(phase);
    switch (t) {
        case Timbre::Sine:
            return static_cast<float>(s1);
        case Timbre::Soft:
            return static_cast<float>(0.8 * s1 + 0.15 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase));
        case Timbre::Reed:
            return static_cast<float>(0.6 * s1 + 0.2 * std::sin(3 * phase) + 0.1 * std::sin(5 * phase) +
                                      0.05 * std::sin(7 * phase));
        case Timbre::Pad:
            return static_cast<float>(0.7 * s1 + 0.08 * std::sin(3 * phase));
    }
    return 0.0f;
}

// Rises to 1, falls to the sustain level, stays there until `held`, then drops linearly to 0. With
// the default envelope, halfway through the decay the level is 1 - 0.4 * 0.5 = 0.8. Callers must
// pass a `held` no earlier than the end of the decay. A zero attack or decay skips its branch, so
// nothing divides by zero.
float Level(const Envelope& e, double t, double held) {
    if (t < e.attack) return static_cast<float>(t / e.attack);
    if (t < e.attack + e.decay) return static_cast<float>(1.0 - (1.0 - e.sustain) * (t - e.attack) / e.decay);
    if (t < held) return e.sustain;
    const double r = (t - held) / std::max(1e-4f, e.release);
    return r >= 1.0 ? 0.0f : static_cast<float>(e.sustain * (1.0 - r));
}

}  // namespace

float NoteHz(int midi) {
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

Sound Note(float hz, float seconds, Timbre timbre, Envelope env, float endHz, float vibrato) {
    Sound s;
    // A note too short for its attack and decay is stretched to fit them, so the release starts
    // from the sustain level without a jump.
    const double held = std::max<double>(seconds, env.attack + env.decay);
    const auto n = static_cast<std::size_t>((held + env.release) * s.rate);
    s.samples.resize(n);
    double phase = 0.0, phase2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        // The glide is linear in Hz, arrives when the release begins and stays there.
        double f = endHz > 0.0f ? hz + (endHz - hz) * std::min(1.0, t / held) : hz;
        f *= 1.0 + vibrato * std::sin(kTau * 5.5 * t);
        // Adding up the phase step by step keeps the wave continuous while glide and vibrato
        // change the frequency.
        phase += kTau * f / s.rate;
        phase2 += kTau * f * 1.004 / s.rate;
        float v = Wave(timbre, phase);
        // The second voice runs 0.4 % sharp, which at 440 Hz beats about 1.8 times a second.
        // Halving the sum keeps it in range.
        if (timbre == Timbre::Pad) v = 0.5f * (v + Wave(timbre, phase2));
        s.samples[i] = v * Level(env, t, held);
    }
    return s;
}

Sound Bell(float hz, float ring) {
    struct Partial {
        double ratio, level, ring;
    };
    const Partial partials[] = {{1.0, 1.0, 1.0}, {2.76, 0.35, 0.45}, {5.4, 0.12, 0.25}};
    Sound s;
    s.samples.resize(static_cast<std::size_t>(5.0 * ring * s.rate));
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / s.rate, strike = std::min(1.0, t / 0.002);
        double v = 0.0;
        for (const Partial& p : partials)
            if (hz * p.ratio < 0.45 * s.rate)
                v += p.level * std::sin(kTau * hz * p.ratio * t) * std::exp(-t / (ring * p.ring));
        s.samples[i] = static_cast<float>(strike * v);
    }
    Fade(s, 0.0f, 0.01f);
    return s;
}

Sound Noise(float seconds, float cutoffHz, float decay, std::uint32_t seed) {
    Sound s;
    const auto n = static_cast<std::size_t>(seconds * static_cast<float>(s.rate));
    s.samples.resize(n);
    // The generator would stay at zero forever if it started there, so seed 0 becomes 1.
    std::uint32_t x = seed ? seed : 1u;
    const float k = 1.0f - std::exp(-static_cast<float>(kTau) * cutoffHz / static_cast<float>(s.rate));
    float y = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        const float white = static_cast<float>(x) / 2147483648.0f - 1.0f;
        y += k * (white - y);
        const float t = static_cast<float>(i) / static_cast<float>(s.rate);
        // The level falls to about 37 % after `decay` seconds.
        s.samples[i] = y * (decay > 0.0f ? std::exp(-t / decay) : 1.0f);
    }
    return s;
}

void Fade(Sound& s, float in, float out) {
    const auto n = s.samples.size();
    const auto a = static_cast<std::size_t>(in * static_cast<float>(s.rate)),
               b = static_cast<std::size_t>(out * static_cast<float>(s.rate));
    for (std::size_t i = 0; i < std::min(a, n); ++i)
        s.samples[i] *= static_cast<float>(i) / static_cast<float>(a);
    for (std::size_t i = 0; i < std::min(b, n); ++i)
        s.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

float Peak(const Sound& s) {
    float p = 0.0f;
    for (float v : s.samples) p = std::max(p, std::abs(v));
    return p;
}

float Loudness(const Sound& s) {
    const std::size_t n = s.samples.size(), window = std::min(n, static_cast<std::size_t>(s.rate / 10));
    if (window == 0) return 0.0f;
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += static_cast<double>(s.samples[i]) * s.samples[i];
        if (i >= window) sum -= static_cast<double>(s.samples[i - window]) * s.samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

float Decibels(float linear) {
    return 20.0f * std::log10(std::max(linear, 1e-9f));
}

float FromDecibels(float dB) {
    return std::pow(10.0f, dB / 20.0f);
}

void SetLoudness(Sound& s, float loudness, float peakLimit) {
    const float now = Loudness(s), peak = Peak(s);
    if (now <= 0.0f) return;
    const float gain = std::min(loudness / now, peakLimit / peak);
    for (float& v : s.samples) v *= gain;
}

void Saturate(Sound& s, float drive) {
    const float peak = Peak(s);
    if (peak <= 0.0f) return;
    const float scale = peak / std::tanh(drive);
    for (float& v : s.samples) v = scale * std::tanh(drive * v / peak);
}

}  // namespace swirlkit::kit
