#pragma once
// A small animation: curves that move, scale, turn or colour an object and its children over time, and
// events that call an operation on the animated object at given times. Keys interpolate linearly; before
// the first key a curve holds the first value, after the last the last.
// Clip files (JSON):
//   {"length": 0.5,                                   seconds; default: the last key or event time
//    "curves": [{"path": "", "property": "localPosition", "keys": [[0, x, y, z], [0.5, x, y, z]]}],
//    "events": [{"time": 0.5, "component": "LevelChanger", "call": "ChangeScene", "args": []}]}
// `path` names a descendant of the animated object ("" is the object itself, "Lid/Handle" a grandchild).
// Properties and their values: localPosition, localScale, localEulerAngles (x, y, z); color (r, g, b[, a]);
// alpha (a, keeping r, g, b); active (1 or 0). Colour goes to the object's first ColorTarget (renderer
// material, sprite, text, user-interface graphic). An event's "component" may be left out: the first
// component with that operation is called.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalScale, LocalEulerAngles, Color, Alpha, Active };

struct ClipKey {
    float time = 0.0f;
    Vec4 value{0.0f};
};

struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    std::vector<ClipKey> keys;  // ascending time
    Vec4 Sample(float time) const;
};

struct ClipEvent {
    float time = 0.0f;
    std::string component;
    std::string call;
    JsonValue args = JsonValue::Array();
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // ascending time

    // Throws std::runtime_error naming the problem; `name` goes into the messages.
    static AnimationClip Parse(const nlohmann::json& j, const std::string& name);
};

template <>
struct AssetTraits<AnimationClip> {
    static constexpr std::string_view kName = "AnimationClip";
    static void Describe(const AnimationClip& c, nlohmann::json& out);
};

}  // namespace engine
