#pragma once
// Ogg Vorbis decoded ahead of the mixer. SDL_mixer's own Ogg loader holds the audio device's lock while
// it decodes (44 ms for a 37-second track, 7 ms for a spoken line, measured with its 2.6 on Debian 12),
// which stalls every sound playing; its WAV loader does not. So the mixer output decodes Ogg files here,
// without that lock, with the decoder the mixer itself uses (libvorbisfile, opened at the first Ogg
// file, as the mixer is), and hands the mixer the samples as a WAV.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class OggDecoder {
public:
    // Opens libvorbisfile; throws SharedLibraryError when it is not there.
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // The 16-bit PCM WAV (RIFF bytes) of an Ogg Vorbis file's samples, at its rate and channels. Throws
    // AssetError when the file fails the header check (SoundHeader.h), does not decode, changes its
    // channels or rate midway, or decodes to more samples than its header gives it (or 256 MiB).
    std::string AsWav(std::string_view ogg) const;

private:
    struct Calls;
    std::unique_ptr<Calls> calls_;
};

}  // namespace engine
