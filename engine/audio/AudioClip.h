#pragma once
// A sound: a WAV (PCM or float) or Ogg Vorbis file. Its length is read from the file itself, so headless
// runs without a sound device know clip lengths too; the sound device decodes the file when it first
// plays.
#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodec.h"

namespace engine {

struct AudioClip {
    std::string name;
    std::filesystem::path file;
    float length = 0.0f;  // seconds
    int frequency = 0;    // samples per second
    int channels = 0;

    // Reads and checks the header of a WAV or Ogg Vorbis file (SoundHeader.h). Throws AssetError naming
    // `name` and what is wrong when the file cannot be read or is refused.
    static AudioClip Load(const std::filesystem::path& file, const std::string& name);
    // What a refused file plays: nothing, for no time (no file; every output plays it as silence).
    static AudioClip Silent(const std::string& name);
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr std::string_view kName = "AudioClip";
    static void Describe(const AudioClip& c, nlohmann::json& out);
};

}  // namespace engine
