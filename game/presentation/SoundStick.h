#pragma once
// The volume lever: a 3D object with a collider that the player drags along world x, within
// `maxPosition` (world units) either side of where it stood at start. While it is dragged, the pointer's
// ray through `cam` sets its x and the volumes: every effect source of Settings gets
// v = (right end - x) / travel, so 1 at the left end, 0.5 in the middle and 0 at the right end, and the
// music a tenth of v. At the release both volumes are stored, and the lever's x under "soundStick" in the
// preferences; at the next start the lever goes back there (the volumes restore themselves in Settings).
// A drag frame whose ray meets nothing leaves the lever and the volumes as they were. `maxPosition` must
// be above 0; otherwise, or without a camera, the lever does nothing and its start says why.
#include "engine/scene/Component.h"

class Settings;
namespace engine {
class Camera;
template <class T>
class TypeBuilder;
}  // namespace engine

class SoundStick : public engine::Component {
public:
    float maxPosition = 0.1f;  // half the travel, world units
    engine::Ref<engine::Camera> cam;

    // The preferences key of the lever's x, and the value that reads as "nothing stored".
    static constexpr const char* kKey = "soundStick";
    static constexpr float kNothingStored = -100.0f;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    static void Describe(engine::TypeBuilder<SoundStick>& t);

private:
    void SetX(float x);

    float position = 0.0f;  // world x of the middle of the travel
    bool _clicked = false;
    bool usable_ = false;
    engine::Ref<Settings> _settings;
};
