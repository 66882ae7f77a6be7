/*
 * Turns a sound file into an AudioClip by working out its length, rate and channel count without
 * decoding the samples. Load checks the size, picks a reader by extension, then fills in the name
 * and path that the readers leave empty. Both readers throw AssetError on a file they cannot make
 * sense of.
 */
#include "engine/audio/AudioClip.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/FileRead.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

std::uint32_t U32(const unsigned char* p) {
    // Little-endian. The top byte is widened to unsigned first, because 128 or more shifted by 24
    // does not fit the int it would promote to.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// RIFF/WAVE: the "fmt " chunk gives the rate and the bytes per sample frame, "data" the byte count.
AudioClip ReadWav(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> head(12);
    if (!in.read(reinterpret_cast<char*>(head.data()), 12) || std::memcmp(head.data(), "RIFF", 4) != 0 ||
        std::memcmp(head.data() + 8, "WAVE", 4) != 0)
        throw AssetError("sound '" + name + "' is not a RIFF/WAVE file");
    AudioClip clip;
    std::uint32_t blockAlign = 0, dataBytes = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            in.read(reinterpret_cast<char*>(fmt), 16);
            clip.channels = U16(fmt + 2);
            clip.frequency = static_cast<int>(U32(fmt + 4));
            blockAlign = U16(fmt + 12);
            // Skips the rest of a longer format chunk and the pad byte after an odd size: size 18
            // skips 2 bytes, size 16 none.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The walk ends here, so the format chunk has to come before the data; otherwise the
            // check below throws.
            dataBytes = size;
            break;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    if (clip.frequency <= 0 || blockAlign == 0)
        throw AssetError("sound '" + name + "' has no usable format chunk");
    // Whole sample frames over the rate: 176400 bytes at 4 per frame and 44100 Hz make 1 second.
    // Without a data chunk the length is 0.
    clip.length = static_cast<float>(static_cast<double>(dataBytes / blockAlign) / clip.frequency);
    return clip;
}

AudioClip ReadOgg(const std::filesystem::path& file, const std::string& name) {
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
    if (!v) throw AssetError("sound '" + name + "' is not a readable Ogg Vorbis file");
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    AudioClip clip;
    clip.frequency = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    clip.length = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return clip;
}

}  // namespace

AudioClip AudioClip::Load(const std::filesystem::path& file, const std::string& name) {
    // Only the header is read here, but playback decodes the whole file into memory.
    std::error_code ec;
    // With the error code a missing file does not throw here; the reader then reports it as an
    // AssetError.
    if (const auto size = std::filesystem::file_size(file, ec); !ec && size > kMaxBinaryAssetBytes)
        throw AssetError("sound '" + name + "': larger than " + SizeText(kMaxBinaryAssetBytes) +
                         ", the most the game reads from such a file");
    const std::string ext = file.extension().string();
    AudioClip clip = ext == ".ogg" ? ReadOgg(file, name) : ReadWav(file, name);
    // "sfx/pop.wav" becomes "pop".
    clip.name = std::filesystem::path(name).stem().string();
    clip.file = file;
    return clip;
}

nlohmann::json AssetTraits<AudioClip>::Describe(const AudioClip& c) {
    return {{"name", c.name}, {"length", c.length}};
}

}  // namespace engine
