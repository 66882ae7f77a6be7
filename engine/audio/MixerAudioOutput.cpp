#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace engine {

static constexpr int kChannels = 32;

static int MixVolume(float v) {
    return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME));
}

MixerAudioOutput::MixerAudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("no audio device: " + why);
    }
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), 0);
}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOutput::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(clip.file.string().c_str());
    if (!c) throw std::runtime_error("sound '" + clip.name + "' cannot be decoded: " + Mix_GetError());
    chunks_.emplace(clip.file, c);
    return c;
}

AudioOutput::Voice MixerAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        channelVoice_.resize(
            static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0) throw std::runtime_error(std::string("no free mixer channel: ") + Mix_GetError());
    Mix_Volume(channel, MixVolume(volume));
    const Voice v = next_++;
    channelVoice_[static_cast<std::size_t>(channel)] = v;
    return v;
}

int MixerAudioOutput::ChannelOf(Voice voice) const {
    if (voice == 0) return -1;
    for (std::size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

void MixerAudioOutput::Stop(Voice voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudioOutput::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
