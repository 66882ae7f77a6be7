#pragma once
// Small additive synthesis: notes with envelopes and a few timbres, noise, and simple filters. All
// deterministic (noise comes from a fixed-seed generator of our own).
#include <cstdint>

#include "tools/kit/Wav.h"

namespace swirlkit::kit {

enum class Timbre {
    Sine,  // pure
    Soft,  // sine with a little second and third harmonic: bells, plucks
    Reed,  // odd harmonics falling off: a mellow square
    Pad,   // detuned pair of soft triangles: chords
};

struct Envelope {
    float attack = 0.005f, decay = 0.1f, sustain = 0.6f, release = 0.1f;  // seconds, level 0..1
};

// The frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midi);

// A note of `seconds` (the release follows after), optionally gliding to `endHz`.
Sound Note(float hz, float seconds, Timbre timbre, Envelope env, float endHz = 0.0f, float vibrato = 0.0f);

// A struck bell or a coin: inharmonic partials (1, 2.76 and 5.4 times `hz`) that each ring down
// exponentially, the higher ones faster, from a 2 ms strike; `ring` is the fundamental's time constant
// (seconds) and the sound lasts five of them, the last 10 ms faded out. Partials that would pass 45 % of the
// sample rate are left out.
Sound Bell(float hz, float ring);

// White noise through a one-pole low-pass at `cutoffHz`, with an exponential decay of `decay` seconds
// (0: none).
Sound Noise(float seconds, float cutoffHz, float decay, std::uint32_t seed);

// Linear fade-in and fade-out at both ends.
void Fade(Sound& s, float in, float out);

// Levels, linear (full scale 1; dBFS = 20 log10). The peak is the largest sample; the loudness is the RMS of
// the loudest 100 ms (of all of it when shorter), which is how loud a short effect sounds next to another
// one, whatever its length and whatever its tail.
float Peak(const Sound& s);
float Loudness(const Sound& s);
float Decibels(float linear);
float FromDecibels(float dB);

// Scales `s` to `loudness`, or less where its peak would pass `peakLimit`.
void SetLoudness(Sound& s, float loudness, float peakLimit);

// Soft saturation, tanh(drive x) / tanh(drive) of the sound scaled to a peak of 1: rounds off the peaks of
// a noisy sound so that it sounds as loud at a lower peak. The peak stays where it was.
void Saturate(Sound& s, float drive);

}  // namespace swirlkit::kit
