#pragma once
// Sound written as Ogg Vorbis (libvorbisenc), the format of the music and the spoken lines: about a
// tenth of their 16-bit WAV size. Deterministic: the same samples always give the same bytes (the
// stream's serial number is fixed, and the encoder draws no random numbers).
#include <cstdint>
#include <vector>

#include "tools/kit/Wav.h"

namespace swirlkit::kit {

// `quality`: libvorbis's -0.1 (smallest) .. 1 (best); 0.3 is transparent for the kit's mono sounds at
// 22050 Hz. Throws std::runtime_error when the encoder refuses the settings.
std::vector<std::uint8_t> EncodeOgg(const Sound& sound, float quality = 0.3f);
// The samples of an Ogg Vorbis file (channels averaged); throws std::runtime_error otherwise.
Sound DecodeOgg(const std::vector<std::uint8_t>& bytes);

}  // namespace swirlkit::kit
