#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace engine {

Limiter::Limiter(int sampleRate, int channels, LimiterSettings settings)
    : settings_(settings), channels_(channels) {
    const bool levels =
        settings.threshold > 0.0f && settings.threshold < settings.ceiling && settings.ceiling <= 1.0f;
    if (sampleRate <= 0 || channels < 1 || !levels || !(settings.releaseSeconds > 0.0f))
        throw std::invalid_argument(
            "limiter: needs a sample rate, a channel, 0 < threshold < ceiling <= 1 and a release");
    fall_ = std::exp(-1.0f / (settings.releaseSeconds * static_cast<float>(sampleRate)));
}

// The output level for an envelope above the threshold: the slope starts at 1 (no corner where limiting
// begins) and flattens towards the ceiling, which it never reaches.
float Limiter::Knee(float level) const {
    const float room = settings_.ceiling - settings_.threshold;
    return settings_.threshold + room * std::tanh((level - settings_.threshold) / room);
}

void Limiter::Process(std::span<float> samples) {
    const auto channels = static_cast<std::size_t>(channels_);
    for (std::size_t i = 0; i + channels <= samples.size(); i += channels) {
        float peak = 0.0f;
        for (std::size_t c = 0; c < channels; ++c) peak = std::max(peak, std::abs(samples[i + c]));
        envelope_ = std::max(peak, envelope_ * fall_);
        if (envelope_ <= settings_.threshold) {
            // At rest: nothing to follow until a peak passes the threshold (and no denormals meanwhile).
            envelope_ = 0.0f;
            gain_ = 1.0f;
            continue;
        }
        gain_ = Knee(envelope_) / envelope_;
        // The clamp only takes up the last bit of rounding where the knee has flattened onto the ceiling.
        const float most = settings_.ceiling;
        for (std::size_t c = 0; c < channels; ++c)
            samples[i + c] = std::clamp(samples[i + c] * gain_, -most, most);
    }
}

}  // namespace engine
