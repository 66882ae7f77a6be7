#pragma once
// A scripted sequence: actions at given times. Targets are object paths in the scene that plays the
// timeline (as in scene files, inactive objects included).
// Timeline files (JSON):
//   {"duration": 3.0,                                       seconds; default: the last action's time
//    "actions": [
//      {"time": 0.0, "type": "activate",   "target": "Intro/Panel"},
//      {"time": 1.0, "type": "deactivate", "target": "Intro/Panel"},
//      {"time": 1.5, "type": "invoke",     "events": [event actions as in scene files]},
//      {"time": 2.0, "type": "clip",       "target": "Intro/Logo", "clip": "animations/Pop.json"}]}
// A clip action plays on the target's Animator if it has one, else on the timeline player itself.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonValue.h"
#include "engine/render/AnimationClip.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class AssetCache;

enum class TimelineActionKind { Activate, Deactivate, Invoke, Clip };

struct TimelineAction {
    float time = 0.0f;
    TimelineActionKind kind = TimelineActionKind::Invoke;
    std::string target;
    JsonValue events = JsonValue::Array();  // event actions as in scene files
    std::shared_ptr<AnimationClip> clip;
};

struct Timeline {
    std::string name;
    float duration = 0.0f;
    std::vector<TimelineAction> actions;  // ascending time

    // Loads the clips it names through `assets`. Throws std::runtime_error naming the problem.
    static Timeline Parse(const nlohmann::json& j, const std::string& name, AssetCache& assets);
};

template <>
struct AssetTraits<Timeline> {
    static constexpr std::string_view kName = "Timeline";
    static void Describe(const Timeline& t, nlohmann::json& out);
};

}  // namespace engine
