#pragma once
// A sound: a WAV (PCM) or Ogg Vorbis file. Its length is read from the file itself, so headless runs
// without a sound device know clip lengths too; the sound device decodes the file when it first plays.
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

    // Reads the header of a .wav or .ogg file. Throws AssetError naming `name` when the file is not one.
    static AudioClip Load(const std::filesystem::path& file, const std::string& name);
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr std::string_view kName = "AudioClip";
    static nlohmann::json Describe(const AudioClip& c);
};

}  // namespace engine
