#include <cmath>
#include <future>

#include "tools/kit/AudioKit.h"
#include "tools/kit/Ogg.h"
#include "tools/kit/Synth.h"

namespace swirlkit::kit {

namespace {

// Every effect peaks well under full scale, so that two that meet (a bounce on a win, a smash on a
// power-up) still leave the mixer's limiter little to do.
constexpr float kEffectPeak = 0.5f;  // -6 dBFS

// Each effect's loudness (the RMS of its loudest 100 ms) in dBFS. A smash is the loudest of the ball-drop
// game's landings, louder than the plain bounce that comes at every one.
void Level(Sound& s, float loudnessDb) {
    SetLoudness(s, FromDecibels(loudnessDb), kEffectPeak);
}

}  // namespace

Sound PaintLoop() {
    // A soft brush: low-passed noise swelling four times a second. The loop's end is cross-faded into its
    // start so that it repeats without a click.
    const Sound raw = Noise(1.25f, 1400.0f, 0.0f, 4242u);
    const auto n = static_cast<std::size_t>(kSampleRate), fade = raw.samples.size() - n;
    Sound s;
    s.samples.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        float v = raw.samples[i];
        if (i < fade) {
            const float w = static_cast<float>(i) / static_cast<float>(fade);
            v = raw.samples[i] * w + raw.samples[n + i] * (1.0f - w);
        }
        const float t = static_cast<float>(i) / static_cast<float>(kSampleRate);
        s.samples[i] = v * (0.65f + 0.35f * std::sin(6.2831853f * 4.0f * t));
    }
    Level(s, -16.0f);
    return s;
}

Sound Click() {
    Sound s = Note(1750.0f, 0.01f, Timbre::Soft, {0.001f, 0.03f, 0.0f, 0.01f});
    s.Mix(Noise(0.02f, 6000.0f, 0.004f, 7u), 0.0, 0.4f);
    Level(s, -17.0f);
    return s;
}

Sound RingBreak() {
    Sound s = Noise(0.5f, 2500.0f, 0.12f, 99u);
    s.Mix(Note(900.0f, 0.25f, Timbre::Soft, {0.002f, 0.2f, 0.2f, 0.1f}, 300.0f), 0.0, 0.5f);
    s.Mix(Note(600.0f, 0.2f, Timbre::Reed, {0.002f, 0.15f, 0.1f, 0.1f}, 200.0f), 0.04, 0.3f);
    Saturate(s, 2.5f);
    Level(s, -12.0f);
    return s;
}

Sound Bounce() {
    Sound s = Note(330.0f, 0.12f, Timbre::Sine, {0.002f, 0.1f, 0.2f, 0.06f}, 170.0f);
    Level(s, -15.0f);
    return s;
}

Sound PowerUp() {
    // The view turns over: a sweep up, and a bright arpeggio on top of it.
    Sound s = Note(330.0f, 0.42f, Timbre::Soft, {0.01f, 0.2f, 0.5f, 0.15f}, 990.0f);
    const int notes[3] = {79, 83, 86};
    for (int i = 0; i < 3; ++i)
        s.Mix(Note(NoteHz(notes[i]), 0.12f, Timbre::Sine, {0.003f, 0.06f, 0.4f, 0.06f}), 0.12 + i * 0.08,
              0.45f);
    Level(s, -13.0f);
    return s;
}

Sound Win() {
    Sound s;
    const int notes[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        s.Mix(Note(NoteHz(notes[i]), 0.14f, Timbre::Soft, {0.005f, 0.08f, 0.6f, 0.1f}), i * 0.13, 0.5f);
    for (int m : {72, 76, 79, 84})
        s.Mix(Note(NoteHz(m), 0.6f, Timbre::Pad, {0.02f, 0.2f, 0.7f, 0.4f}), 0.55, 0.3f);
    Level(s, -14.5f);
    return s;
}

Sound Lose() {
    Sound s;
    const int notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        const float len = i == 3 ? 0.55f : 0.22f;
        s.Mix(Note(NoteHz(notes[i]), len, Timbre::Reed, {0.01f, 0.1f, 0.7f, 0.15f},
                   i == 3 ? NoteHz(62) : 0.0f, 0.01f),
              i * 0.25, 0.5f);
    }
    Level(s, -13.0f);
    return s;
}

// The workshop's and the shop's events. Each is short and its own shape, so that a player tells them apart
// without looking: a drop (a colour), a brush and a chime (a palette), a coin's tick (a coin counted), a
// till (the payout), a sparkle (the stars), a harp run (a palette bought), a falling pair (too few coins),
// a shop's door bell. A box bought and a box opened are the ball-drop game's power-up and win.

Sound ColorPick() {
    // A drop of paint: a pure tone that leaps up an octave and more within 50 ms.
    Sound s = Note(520.0f, 0.03f, Timbre::Sine, {0.002f, 0.05f, 0.0f, 0.02f}, 1300.0f);
    Level(s, -18.0f);
    return s;
}

Sound PalleteChoice() {
    // The brush sweeps across the new colours, and two soft bells, a fifth apart, go up.
    Sound s = Noise(0.18f, 2200.0f, 0.0f, 31u);
    Fade(s, 0.09f, 0.09f);
    s.Mix(Bell(NoteHz(75), 0.08f), 0.05, 0.9f);
    s.Mix(Bell(NoteHz(82), 0.1f), 0.12, 0.8f);
    Level(s, -17.0f);
    return s;
}

Sound CountTick() {
    // One coin counted: a small high ping, 40 ms, short enough for twenty a second.
    Sound s = Bell(NoteHz(100), 0.008f);
    s.Mix(Bell(NoteHz(107), 0.006f), 0.0, 0.5f);
    Level(s, -21.5f);
    return s;
}

Sound PayoutLanding() {
    // The till: a drawer's rattle, then two bright coins ringing a fourth apart.
    Sound s = Noise(0.07f, 7000.0f, 0.02f, 57u);
    s.Mix(Bell(NoteHz(83), 0.09f), 0.04, 1.2f);
    s.Mix(Bell(NoteHz(88), 0.14f), 0.11, 1.2f);
    Level(s, -14.5f);
    return s;
}

Sound Stars() {
    // A sparkle that climbs, quicker and higher than the win's fanfare.
    Sound s;
    const int notes[5] = {86, 90, 93, 98, 102};
    for (int i = 0; i < 5; ++i) s.Mix(Bell(NoteHz(notes[i]), 0.05f), i * 0.05, i == 4 ? 0.8f : 0.6f);
    Level(s, -17.0f);
    return s;
}

Sound PalletePurchase() {
    // A harp's run over a chord, and the chord held: new colours on the bench.
    Sound s;
    const int notes[6] = {62, 66, 69, 74, 78, 81};
    for (int i = 0; i < 6; ++i)
        s.Mix(Note(NoteHz(notes[i]), 0.05f, Timbre::Soft, {0.002f, 0.2f, 0.0f, 0.05f}), i * 0.03, 0.5f);
    for (int m : {62, 66, 69})
        s.Mix(Note(NoteHz(m), 0.25f, Timbre::Pad, {0.03f, 0.1f, 0.6f, 0.25f}), 0.18, 0.3f);
    Level(s, -15.0f);
    return s;
}

Sound CantAfford() {
    // A soft "uh-uh": two low, mellow notes, the second lower, with no edge to them.
    Sound s = Note(NoteHz(64), 0.07f, Timbre::Reed, {0.008f, 0.04f, 0.6f, 0.04f});
    s.Mix(Note(NoteHz(60), 0.12f, Timbre::Reed, {0.008f, 0.06f, 0.6f, 0.08f}, NoteHz(59)), 0.14, 1.0f);
    Level(s, -15.0f);
    return s;
}

Sound ShopArrival() {
    // The shop's door bell: ding-dong, a major third down.
    Sound s = Bell(NoteHz(81), 0.12f);
    s.Mix(Bell(NoteHz(77), 0.16f), 0.22, 1.0f);
    Level(s, -16.0f);
    return s;
}

std::vector<std::pair<std::string, std::string>> WriteSounds(Output& out) {
    const std::pair<const char*, Sound> effects[] = {{"paint_loop", PaintLoop()},
                                                     {"click", Click()},
                                                     {"ring_break", RingBreak()},
                                                     {"bounce", Bounce()},
                                                     {"power_up", PowerUp()},
                                                     {"win", Win()},
                                                     {"lose", Lose()},
                                                     {"color_pick", ColorPick()},
                                                     {"palette_choice", PalleteChoice()},
                                                     {"count_tick", CountTick()},
                                                     {"payout", PayoutLanding()},
                                                     {"stars", Stars()},
                                                     {"palette_purchase", PalletePurchase()},
                                                     {"cant_afford", CantAfford()},
                                                     {"shop_arrival", ShopArrival()}};
    std::vector<std::pair<std::string, std::string>> paths;
    for (const auto& [name, sound] : effects) {
        paths.push_back({name, "assets/sounds/" + std::string(name) + ".wav"});
        out.Bytes(paths.back().second, EncodeWav(sound));
    }
    // The music, as Ogg Vorbis (encoded several at once: each track takes a while).
    const std::pair<std::string, MusicStyle> tracks[] = {
        {"track_0", {60, 104.0f, 16, {0, 4, 5, 3}, 2024u}},
        {"track_1", {65, 120.0f, 20, {5, 3, 0, 4}, 777u}},
        // The ball-drop game's own: quicker and brighter than the workshop's.
        {"balldrop_track", {62, 136.0f, 24, {0, 5, 3, 4}, 4242u}}};
    std::vector<std::future<std::vector<std::uint8_t>>> encoded;
    for (const auto& [name, style] : tracks)
        encoded.push_back(
            std::async(std::launch::async, [&style = style] { return EncodeOgg(Music(style)); }));
    for (std::size_t k = 0; k < encoded.size(); ++k) {
        paths.push_back({tracks[k].first, "assets/music/" + tracks[k].first + ".ogg"});
        out.Bytes(paths.back().second, encoded[k].get());
    }
    return paths;
}

}  // namespace swirlkit::kit
