#pragma once
// The volume lever: a 3D object with a collider that the player drags along world x, within
// `maxPosition` (world units) either side of where it stood at start. While it is dragged, it follows the
// pointer along its own travel as `cam` shows it: the travel's two ends are projected on the screen, and
// the knob keeps the spot of the travel it was grabbed at under the pointer's projection onto that
// line, clamped at the ends. A pointer held still holds the knob still; a travel seen end-on (its ends
// less than a pixel apart on the screen) does not move.
// Volumes: every effect source of Settings gets v = (right end - x) / travel, so 1 at the end of least
// world x, 0.5 in the middle and 0 at the other end, and the music a tenth of v. At the release both
// volumes are stored, and the lever's x under "soundStick" in the preferences; at the next start the
// lever goes back there, held within its travel (the volumes restore themselves in Settings). With
// nothing stored it stands where the effects' volume puts it (at the loud end for the first start's full
// volume), so that grabbing it changes nothing until it moves. While it is not dragged it follows the
// effects' volume when something else changes it (the settings panel's slider); the place it was
// restored to stays until then.
// `maxPosition` must be above 0; otherwise, or without a camera, the lever does nothing and its start
// says why.
#include "engine/core/Math.h"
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
    // Stores the lever's x under "soundStick", after moving it to the effects' volume should that have
    // changed since it last stood for it.
    void Remember();

    static void Describe(engine::TypeBuilder<SoundStick>& t);

private:
    void SetX(float x);
    float Clamped(float x) const;
    // Where the lever stands for the effects' volume v, and the volume at x.
    float XFor(float v) const { return position + maxPosition - 2.0f * maxPosition * v; }
    float VolumeAt(float x) const { return (position + maxPosition - x) / (2.0f * maxPosition); }
    void FollowVolume();
    // The lever's x that keeps the grabbed spot under the pointer.
    float FollowPointer() const;

    float position = 0.0f;  // world x of the middle of the travel
    bool _clicked = false;
    bool usable_ = false;
    float grabX_ = 0.0f;              // the lever's x at the press
    float shownVolume_ = 0.0f;        // the effects' volume the lever last stood for
    engine::Vec2 grabPointer_{0, 0};  // the pointer at the press, pixels
    engine::Ref<Settings> _settings;
};
