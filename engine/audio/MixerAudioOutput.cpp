#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/audio/Limiter.h"
#ifndef __EMSCRIPTEN__
#include "engine/audio/OggDecode.h"
#endif
#include "engine/core/Math.h"
#include "engine/core/SharedLibrary.h"
#include "engine/scene/AssetCache.h"

namespace engine {

// SDL_mixer's functions, opened with the first mixer: headless runs (the tests among them) never play
// through it, and linking it (its decoders and their libraries, some twenty) costs every start-up and
// every exit several milliseconds. A page has no shared libraries: the web build links the mixer in.
#ifdef __EMSCRIPTEN__
#define MIXER_CALL(name) &name
#else
#define MIXER_CALL(name) library.Get<decltype(name)>(#name)
#endif
struct MixerCalls {
#ifndef __EMSCRIPTEN__
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
#endif
    decltype(Mix_Init)* init = MIXER_CALL(Mix_Init);
    decltype(Mix_Quit)* quit = MIXER_CALL(Mix_Quit);
    decltype(Mix_OpenAudio)* openAudio = MIXER_CALL(Mix_OpenAudio);
    decltype(Mix_CloseAudio)* closeAudio = MIXER_CALL(Mix_CloseAudio);
    decltype(Mix_AllocateChannels)* allocateChannels = MIXER_CALL(Mix_AllocateChannels);
    decltype(Mix_LoadWAV_RW)* loadWav = MIXER_CALL(Mix_LoadWAV_RW);
    decltype(Mix_FreeChunk)* freeChunk = MIXER_CALL(Mix_FreeChunk);
    decltype(Mix_PlayChannelTimed)* play = MIXER_CALL(Mix_PlayChannelTimed);
    decltype(Mix_HaltChannel)* halt = MIXER_CALL(Mix_HaltChannel);
    decltype(Mix_Playing)* playing = MIXER_CALL(Mix_Playing);
    decltype(Mix_Volume)* volume = MIXER_CALL(Mix_Volume);
    decltype(Mix_Pause)* pause = MIXER_CALL(Mix_Pause);
    decltype(Mix_Resume)* resume = MIXER_CALL(Mix_Resume);
    decltype(Mix_QuerySpec)* querySpec = MIXER_CALL(Mix_QuerySpec);
    decltype(Mix_SetPostMix)* setPostMix = MIXER_CALL(Mix_SetPostMix);
};
#undef MIXER_CALL

static std::unique_ptr<MixerCalls> OpenMixer() {
    try {
        return std::make_unique<MixerCalls>();
    } catch (const SharedLibraryError& e) {
        throw std::runtime_error(std::string("no sound mixer: ") + e.what());
    }
}

static constexpr int kChannels = 32;

static int MixVolume(float v) {
    // Scales 0..1 to the mixer's integer range, so 0.5 gives 64 of 128.
    return static_cast<int>(std::lround(Clamp01(v) * MIX_MAX_VOLUME));
}

// On SDL's audio thread, after SDL_mixer has summed every channel into `stream` (floats, which the sum
// does not saturate) and before the device converts it to its own format.
static void SDLCALL LimitMix(void* limiter, Uint8* stream, int bytes) {
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(float);
    static_cast<Limiter*>(limiter)->Process({static_cast<float*>(static_cast<void*>(stream)), samples});
}

// SDL_mixer opens the device in the format asked for (only the rate and the channel count may differ),
// so the mix is floats here; the limiter takes the rate and channels the device really has.
static std::unique_ptr<Limiter> MakeLimiter(const MixerCalls& mix) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (mix.querySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS)
        throw std::runtime_error("the mixer did not open with floating-point samples");
    return std::make_unique<Limiter>(rate, channels);
}

MixerAudioOutput::MixerAudioOutput() : mix_(OpenMixer()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
    mix_->init(MIX_INIT_OGG);
    if (mix_->openAudio(kDeviceRate, AUDIO_F32SYS, kDeviceChannels, 1024) != 0) {
        const std::string why = SDL_GetError();
        QuitAudio();
        throw std::runtime_error("no audio device: " + why);
    }
    try {
        limiter_ = MakeLimiter(*mix_);
    } catch (const std::exception& e) {
        mix_->closeAudio();
        QuitAudio();
        throw std::runtime_error(std::string("no audio device: ") + e.what());
    }
    mix_->setPostMix(LimitMix, limiter_.get());
    channelVoice_.assign(static_cast<std::size_t>(mix_->allocateChannels(kChannels)), 0);
}

void MixerAudioOutput::QuitAudio() {
    mix_->quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioOutput::~MixerAudioOutput() {
    mix_->halt(-1);
    for (auto& [file, chunk] : chunks_) mix_->freeChunk(chunk);
    mix_->closeAudio();
    QuitAudio();
}

Mix_Chunk* MixerAudioOutput::Chunk(const AudioClip& clip) {
    if (auto it = chunks_.find(clip.file); it != chunks_.end()) return it->second;
    const std::string bytes = ReadAssetFile(clip.file, "sound '" + clip.name + "'", kMaxBinaryAssetBytes);
#ifdef __EMSCRIPTEN__
    // One thread: the mixer's own decoder (stb_vorbis) stalls nothing that decoding here would not.
    const std::string& wav = bytes;
#else
    // Ogg is decoded here, not by the mixer, which would hold the device's lock meanwhile (OggDecode.h).
    const std::string wav = bytes.compare(0, 4, "OggS") == 0 ? OggDecoder().AsWav(bytes) : bytes;
#endif
    Mix_Chunk* c = mix_->loadWav(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!c) throw std::runtime_error("sound '" + clip.name + "' cannot be decoded: " + SDL_GetError());
    chunks_.emplace(clip.file, c);
    return c;
}

AudioOutput::Voice MixerAudioOutput::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.file.empty()) return 0;  // a silent clip (AudioClip::Silent): nothing for the mixer to play
    Mix_Chunk* chunk = Chunk(clip);
    int channel = mix_->play(-1, chunk, loop ? -1 : 0, -1);
    if (channel < 0) {
        channelVoice_.resize(
            static_cast<std::size_t>(mix_->allocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
        channel = mix_->play(-1, chunk, loop ? -1 : 0, -1);
    }
    if (channel < 0) throw std::runtime_error(std::string("no free mixer channel: ") + SDL_GetError());
    mix_->volume(channel, MixVolume(volume));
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
        mix_->halt(ch);
        channelVoice_[static_cast<std::size_t>(ch)] = 0;
    }
}

bool MixerAudioOutput::IsPlaying(Voice voice) const {
    const int ch = ChannelOf(voice);
    // The entry outlives a sound that ends by itself, so the mixer is asked too. It counts a
    // paused channel as playing.
    return ch >= 0 && mix_->playing(ch) != 0;
}

void MixerAudioOutput::SetVolume(Voice voice, float volume) {
    if (const int ch = ChannelOf(voice); ch >= 0) mix_->volume(ch, MixVolume(volume));
}

void MixerAudioOutput::SetPaused(bool paused) {
    if (paused)
        mix_->pause(-1);
    else
        mix_->resume(-1);
}

}  // namespace engine
