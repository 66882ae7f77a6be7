#pragma once
// The check every sound file passes before the mixer sees it: a WAV (RIFF/WAVE: PCM of 8, 16, 24 or 32
// bits, or 32- or 64-bit float) or an Ogg Vorbis stream, whose header is whole and whose sizes are sane
// (1 to 8 channels, 1000 to 192000 samples a second, chunks inside the file, at most an hour long; an
// Ogg file one stream of whole pages with their checksums, from its first byte to its last). Nothing is
// decoded here: the mixer decodes the sound when it first plays.
#include <string>
#include <string_view>

namespace engine {

struct SoundHeader {
    enum class Format { Wav, Ogg } format = Format::Wav;
    int frequency = 0;  // samples per second
    int channels = 0;
    double seconds = 0.0;  // length
};

// The header of a sound file's bytes, told apart by their signature (not the file name). Throws
// AssetError saying what is wrong (no file name: the caller adds it).
SoundHeader ReadSoundHeader(std::string_view bytes);

}  // namespace engine
