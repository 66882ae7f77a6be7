#pragma once
// The game's sounds, synthesised, and the tutorial's spoken lines. The short effects stay 16-bit PCM
// WAV: the mixer takes them as they are, with nothing to decode at their first play; the long music and
// the spoken lines are Ogg Vorbis (Ogg.h), a tenth of the size.
//   assets/sounds/paint_loop.wav, click.wav, ring_break.wav, bounce.wav, power_up.wav, win.wav, lose.wav
//   assets/sounds/color_pick.wav, palette_choice.wav, count_tick.wav, payout.wav, stars.wav,
//                 palette_purchase.wav, cant_afford.wav, shop_arrival.wav   the workshop's and the shop's
//   assets/music/track_0.ogg, track_1.ogg     the workshop's music (chords, bass, melody, drums; > 30 s)
//   assets/music/balldrop_track.ogg           the ball-drop game's music (the same make, quicker)
//   assets/voices/tutorial_K_ru.ogg, tutorial_K_en.ogg   the tutorial's lines (content/assets/voices.json)
//     rendered with espeak-ng; silent clips of the same names when espeak-ng is not available.
// Effects peak at -6 dBFS at most and each has its own loudness (Loudness in Synth.h: the RMS of its
// loudest 100 ms): ring_break -12 dBFS, power_up and lose -13, win -14.5, bounce -15, paint_loop -16,
// click -17; the workshop's payout -14.5, palette_purchase and cant_afford -15, shop_arrival -16,
// palette_choice and stars -17, color_pick -18, count_tick -21.5. A smash outdoes the bounce that comes with
// every landing. Heard over the music: the tracks' loudness is about -11 dBFS and the music plays at a tenth
// of the effects' volume (-20 dB; the volume lever keeps that ratio), so at about -31 dBFS; every effect is
// at least 6 dB louder than that (count_tick, the quietest, by 9 dB).
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/kit/Output.h"
#include "tools/kit/Wav.h"

namespace swirlkit::kit {

struct MusicStyle {
    int key;  // MIDI note of the tonic (60 = C4)
    float bpm;
    int bars;
    std::vector<int> progression;  // scale degrees (0-based) of the chord roots, one per bar, repeating
    std::uint32_t seed;            // the melody's generator
};

Sound Music(const MusicStyle& style);
Sound PaintLoop();
Sound Click();
Sound RingBreak();
Sound Bounce();
Sound PowerUp();
Sound Win();
Sound Lose();
Sound ColorPick();
Sound PalleteChoice();
Sound CountTick();
Sound PayoutLanding();
Sound Stars();
Sound PalletePurchase();
Sound CantAfford();
Sound ShopArrival();

// Writes the effects and the music; returns their paths by name ("click", "track_0", ...).
std::vector<std::pair<std::string, std::string>> WriteSounds(Output& out);

struct VoiceLine {
    int step;
    std::string russian, english;
};
std::vector<VoiceLine> LoadVoiceLines(const std::filesystem::path& file);

// Renders each line in both languages with `espeak` (the espeak-ng program), or writes silent clips
// when it is empty, saying so on `log`. Returns, per line, the Russian and English paths.
std::vector<std::pair<std::string, std::string>> WriteVoices(const std::vector<VoiceLine>& lines,
                                                             const std::optional<std::string>& espeak,
                                                             Output& out, std::ostream& log);

}  // namespace swirlkit::kit
