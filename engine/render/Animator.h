#pragma once
// Boolean flags that play small clips. Each flag names the clip to play when it turns true and the one
// to play when it turns false (either may be absent), and an event list run when that clip ends. Setting
// a flag to the value it has does nothing; a new clip replaces the one playing. Clips advance with the
// scaled frame time while the animator is enabled.
// Scene data: "flags": [{"name": "Show", "value": false, "onTrue": {"asset": "animations/NoteShow.json"},
//                        "onFalse": {"asset": "animations/NoteHide.json"}, "onEnd": [event actions]}]
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"
#include "engine/render/ClipPlayback.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace engine {

template <class T>
class TypeBuilder;

struct AnimatorFlag {
    std::string name;
    bool value = false;
    std::shared_ptr<AnimationClip> onTrue;
    std::shared_ptr<AnimationClip> onFalse;
    EventList onEnd;
};

template <>
struct FieldCodec<AnimatorFlag> {
    static constexpr std::string_view TypeName() { return "AnimatorFlag"; }
    static void Load(AnimatorFlag& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const AnimatorFlag& v, nlohmann::json& out);
};

class Animator : public Component {
public:
    std::vector<AnimatorFlag> flags;

    // False for a flag it does not have.
    bool GetBool(std::string_view name) const;
    // Logs a warning for a flag it does not have.
    void SetBool(const std::string& name, bool value);
    // Plays a clip on this object outside the flags (timelines use it); no end events.
    void Play(std::shared_ptr<const AnimationClip> clip);
    bool IsPlaying() const { return playback_.Playing(); }

    void Update() override;
    static void Describe(TypeBuilder<Animator>& t);

private:
    AnimatorFlag* Find(std::string_view name);
    ClipPlayback playback_;
    std::string playingFlag_;
};

}  // namespace engine
