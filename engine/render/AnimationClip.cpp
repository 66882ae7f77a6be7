#include "engine/render/AnimationClip.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

// Times outside the keys hold the first or last value; between two keys the value is interpolated
// linearly, component by component. A curve without keys gives zeros.
Vec4 ClipCurve::Sample(float time) const {
    if (keys.empty()) return Vec4(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The checks above ensure that it exists and has a key
    // before it. With values 10 at 0 s and 20 at 2 s, time 0.5 gives f = 0.25 and 12.5.
    const auto hi = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const ClipKey& k) { return t < k.time; });
    const auto lo = hi - 1;
    const float span = hi->time - lo->time;
    const float f = span > 0.0f ? (time - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

static ClipProperty ParseProperty(const std::string& p) {
    static const std::pair<const char*, ClipProperty> kNames[] = {
        {"localPosition", ClipProperty::LocalPosition},
        {"localScale", ClipProperty::LocalScale},
        {"localEulerAngles", ClipProperty::LocalEulerAngles},
        {"color", ClipProperty::Color},
        {"alpha", ClipProperty::Alpha},
        {"active", ClipProperty::Active}};
    for (const auto& [name, prop] : kNames)
        if (p == name) return prop;
    // A curve without a "property" ends up here as well, since ParseCurve passes an empty name for
    // it.
    throw std::runtime_error("unknown property '" + p +
                             "' (localPosition, localScale, localEulerAngles, color, alpha, active)");
}

static std::size_t ValueCount(ClipProperty p) {
    switch (p) {
        case ClipProperty::Alpha:
        case ClipProperty::Active:
            return 1;
        case ClipProperty::Color:
            return 4;
        default:
            return 3;
    }
}

static ClipKey ParseKey(const nlohmann::json& k, ClipProperty p) {
    const std::size_t n = ValueCount(p);
    // A colour key may leave out its alpha: [time, r, g, b] is accepted and keeps the 1 set in the
    // default value below.
    const bool rgb = p == ClipProperty::Color && k.is_array() && k.size() == 4;
    if (!k.is_array() || (k.size() != n + 1 && !rgb))
        throw std::runtime_error("a key must be [time, " + std::to_string(n) + " values]");
    for (const auto& x : k)
        if (!x.is_number()) throw std::runtime_error("key values must be numbers");
    ClipKey key;
    key.time = k[0].get<float>();
    key.value = Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Element 0 is the time, so element i fills component i - 1; components the property does not
    // use keep their defaults.
    for (std::size_t i = 1; i < k.size(); ++i) key.value[static_cast<int>(i - 1)] = k[i].get<float>();
    return key;
}

static ClipCurve ParseCurve(const nlohmann::json& c) {
    ClipCurve curve;
    curve.path = c.value("path", "");
    curve.property = ParseProperty(c.value("property", ""));
    for (const auto& k : c.value("keys", nlohmann::json::array()))
        curve.keys.push_back(ParseKey(k, curve.property));
    // Stable, so keys at the same time keep their file order. Two keys at 1 s make a jump: Sample
    // approaches the first from before and starts from the second at exactly 1 s.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
    // Parse depends on this check when it calls keys.back() on every curve.
    if (curve.keys.empty()) throw std::runtime_error("curve of '" + curve.path + "' has no keys");
    return curve;
}

static ClipEvent ParseEvent(const nlohmann::json& e) {
    ClipEvent ev;
    ev.time = e.value("time", 0.0f);
    ev.component = e.value("component", "");
    ev.call = e.value("call", "");
    if (ev.call.empty()) throw std::runtime_error("an event needs \"call\"");
    if (e.contains("args")) ev.args = e.at("args");
    if (!ev.args->is_array()) throw std::runtime_error("event \"args\" must be an array");
    return ev;
}

AnimationClip AnimationClip::Parse(const nlohmann::json& j, const std::string& name) {
    try {
        if (!j.is_object()) throw std::runtime_error("a clip must be a JSON object");
        AnimationClip clip;
        clip.name = name;
        for (const auto& c : j.value("curves", nlohmann::json::array())) clip.curves.push_back(ParseCurve(c));
        for (const auto& e : j.value("events", nlohmann::json::array())) clip.events.push_back(ParseEvent(e));
        // Events at the same time stay in the order the file lists them.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        float last = 0.0f;
        for (const auto& c : clip.curves) last = std::max(last, c.keys.back().time);
        for (const auto& e : clip.events) last = std::max(last, e.time);
        // Without a "length", the clip ends at its latest key or event: a last key at 1.5 s and an
        // event at 2 s give 2. A given length is taken as it is, even if shorter.
        clip.length = j.value("length", last);
        return clip;
    } catch (const nlohmann::json::exception& e) {
        // The JSON library's exceptions do not derive from std::runtime_error, so they need a
        // handler of their own; callers then see one exception type for both.
        throw std::runtime_error("animation clip '" + name + "': " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error("animation clip '" + name + "': " + e.what());
    }
}

void AssetTraits<AnimationClip>::Describe(const AnimationClip& c, nlohmann::json& out) {
    out = {{"name", c.name}, {"length", c.length}};
}

}  // namespace engine
