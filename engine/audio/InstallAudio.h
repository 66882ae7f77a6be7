#pragma once
// Puts audio into a host: the AudioClip loader (.wav and .ogg; lengths from the files' headers, so a null
// backend knows them too) and the AudioOutput service. With nullBackend, or when no audio device opens
// (a warning line says why), the output is the null one, which keeps the timing without sound. While the
// host is paused (SceneManager::Paused) every voice is held.
// Registers the "AudioSource" component type with RegisterAudioTypes.
namespace engine {

class Host;
class TypeRegistry;

void InstallAudio(Host& host, bool nullBackend);
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
