#include "engine/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include "engine/audio/SoundHeader.h"
#include "engine/scene/AssetCache.h"

namespace engine {

AudioClip AudioClip::Load(const std::filesystem::path& file, const std::string& name) {
    // The whole file is read: the checks look at its last Ogg page, and playback decodes all of it anyway.
    const std::string bytes = ReadAssetFile(file, "sound '" + name + "'", kMaxBinaryAssetBytes);
    SoundHeader header;
    try {
        header = ReadSoundHeader(bytes);
    } catch (const AssetError& e) {
        throw AssetError("sound '" + name + "' is refused: " + e.what());
    }
    AudioClip clip;
    clip.name = std::filesystem::path(name).stem().string();
    clip.file = file;
    clip.length = static_cast<float>(header.seconds);
    clip.frequency = header.frequency;
    clip.channels = header.channels;
    return clip;
}

AudioClip AudioClip::Silent(const std::string& name) {
    AudioClip clip;
    clip.name = std::filesystem::path(name).stem().string();
    return clip;
}

void AssetTraits<AudioClip>::Describe(const AudioClip& c, nlohmann::json& out) {
    out = {{"name", c.name}, {"length", c.length}};
}

}  // namespace engine
