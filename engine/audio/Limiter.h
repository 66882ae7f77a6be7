#pragma once
// A peak limiter for the mixed output, so that effects that overlap never reach full scale and the
// device's conversion to its own sample format never clips.
//
// Samples are floats, full scale ±1, interleaved frames of `channels`. One gain serves every channel of a
// frame, so a sound on one side lowers the other side as much and the stereo picture stays put.
// Without look-ahead: the envelope follows the frame's peak at once (attack within the sample) and falls
// back exponentially (release). Below `threshold` the gain is exactly 1, so a single effect at the
// content's levels passes bit for bit; above it a soft knee bends the level towards `ceiling`, which no
// sample ever passes, however loud the input (8 voices at full scale included).
// Process allocates nothing, takes no lock and costs a few nanoseconds a frame: it runs on the audio
// device's thread.
#include <span>

namespace engine {

struct LimiterSettings {
    float threshold = 0.5f;        // linear, full scale 1 (-6 dBFS): where the knee begins
    float ceiling = 0.944f;        // linear (-0.5 dBFS): no output sample is louder
    float releaseSeconds = 0.15f;  // time constant of the envelope's fall after a peak
};

class Limiter {
public:
    // Throws std::invalid_argument unless sampleRate > 0, channels >= 1 and
    // 0 < threshold < ceiling <= 1 and releaseSeconds > 0.
    Limiter(int sampleRate, int channels, LimiterSettings settings = {});

    // Limits `samples` in place. A trailing part frame (fewer samples than channels) is left as it is.
    void Process(std::span<float> samples);
    // The gain given to the last frame processed: 1 at rest, less while limiting.
    float Gain() const { return gain_; }

private:
    float Knee(float level) const;

    LimiterSettings settings_;
    int channels_;
    float fall_;  // the envelope's factor per frame
    float envelope_ = 0.0f;
    float gain_ = 1.0f;
};

}  // namespace engine
