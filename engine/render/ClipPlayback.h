#pragma once
// Plays one animation clip on an object: samples every curve at the playback time and fires the clip's
// events as the time passes them. Used by Animator and TimelinePlayer. Time advances by the caller.
#include <cstddef>
#include <memory>

#include "engine/render/AnimationClip.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;

class ClipPlayback {
public:
    // Starts at time 0 and applies the clip's first pose at once.
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    void Stop() { clip_.reset(); }
    bool Playing() const { return clip_ != nullptr; }
    const AnimationClip* Clip() const { return clip_.get(); }
    float Time() const { return time_; }

    // Moves on by `seconds`, applies the pose and fires the events whose time has come (in order).
    // Returns true in the call that reaches the clip's end; playback then stops (unless an event started
    // another clip). A failing event throws after the pose is applied; the events after it fire later.
    bool Advance(float seconds);

private:
    void Apply();
    void FireEventsUpTo(float time);
    std::shared_ptr<const AnimationClip> clip_;
    Ref<GameObject> root_;
    float time_ = 0.0f;
    std::size_t nextEvent_ = 0;
    unsigned generation_ = 0;
};

}  // namespace engine
