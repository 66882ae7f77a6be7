// Feeds arbitrary bytes to what the game does with a sound file before the mixer gets it: the header
// check (WAV or Ogg Vorbis), and for an Ogg file that passes it the decoding into a WAV. The check must
// refuse them with AssetError or report a header within its limits (1 to 8 channels, 1000 to 192000
// samples a second, a finite length from 0 to an hour); the decoding must refuse them with AssetError or
// give a WAV that passes the check. Anything else (a crash, a sanitizer report, another exception, a
// hang) is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/OggDecode.h"
#include "engine/audio/SoundHeader.h"
#include "engine/scene/AssetCache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto h = engine::ReadSoundHeader(std::string_view(reinterpret_cast<const char*>(data), size));
        if (h.channels < 1 || h.channels > 8 || h.frequency < 1000 || h.frequency > 192000 ||
            !std::isfinite(h.seconds) || h.seconds < 0.0 || h.seconds > 3600.0)
            std::abort();
        if (h.format == engine::SoundHeader::Format::Ogg) {
            static const engine::OggDecoder decoder;
            const std::string wav =
                decoder.AsWav(std::string_view(reinterpret_cast<const char*>(data), size));
            if (engine::ReadSoundHeader(wav).format != engine::SoundHeader::Format::Wav) std::abort();
        }
    } catch (const engine::AssetError&) {
    }
    return 0;
}
