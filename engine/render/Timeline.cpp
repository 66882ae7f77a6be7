#include "engine/render/Timeline.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCache.h"

namespace engine {

static TimelineActionKind ParseKind(const std::string& type) {
    if (type == "activate") return TimelineActionKind::Activate;
    if (type == "deactivate") return TimelineActionKind::Deactivate;
    if (type == "invoke") return TimelineActionKind::Invoke;
    if (type == "clip") return TimelineActionKind::Clip;
    throw std::runtime_error("unknown action type '" + type + "' (activate, deactivate, invoke, clip)");
}

static TimelineAction ParseAction(const nlohmann::json& a, AssetCache& assets) {
    if (!a.is_object()) throw std::runtime_error("an action must be a JSON object");
    TimelineAction action;
    action.time = a.value("time", 0.0f);
    action.kind = ParseKind(a.value("type", ""));
    action.target = a.value("target", "");
    if (action.kind == TimelineActionKind::Invoke) {
        action.events = a.value("events", nlohmann::json::array());
        if (!action.events->is_array())
            throw std::runtime_error("\"events\" must be an array of event actions");
        return action;
    }
    if (action.target.empty())
        throw std::runtime_error("a " + a.value("type", "") + " action needs \"target\"");
    if (action.kind == TimelineActionKind::Clip)
        action.clip = assets.Load<AnimationClip>(a.value("clip", ""));
    return action;
}

Timeline Timeline::Parse(const nlohmann::json& j, const std::string& name, AssetCache& assets) {
    try {
        if (!j.is_object()) throw std::runtime_error("a timeline must be a JSON object");
        Timeline t;
        t.name = name;
        for (const auto& a : j.value("actions", nlohmann::json::array()))
            t.actions.push_back(ParseAction(a, assets));
        // The player walks this list with a single index, so times must ascend. The stable sort
        // keeps file order among equal times, so a deactivate written before an activate at 1.0
        // still runs first.
        std::stable_sort(t.actions.begin(), t.actions.end(),
                         [](const TimelineAction& a, const TimelineAction& b) { return a.time < b.time; });
        const float last = t.actions.empty() ? 0.0f : t.actions.back().time;
        // The duration can extend past the last action but not cut it off: with a last action at
        // 2.0, a given 3.0 stays 3.0 and 1.0 becomes 2.0.
        t.duration = std::max(j.value("duration", last), last);
        return t;
    } catch (const nlohmann::json::exception& e) {
        // JSON exceptions do not derive from std::runtime_error, so they need their own handler to
        // get the same prefix.
        throw std::runtime_error("timeline '" + name + "': " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("timeline '" + name + "': " + e.what());
    }
}

void AssetTraits<Timeline>::Describe(const Timeline& t, nlohmann::json& out) {
    out = {{"name", t.name}, {"duration", t.duration}};
}

}  // namespace engine
