#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {

const std::map<std::string, std::set<std::string>, std::less<>> kFields = {
    {"press", {"x", "y", "object"}},
    {"move", {"x", "y", "dx", "dy", "object"}},
    {"release", {}},
    {"back", {}},
    {"touches", {"points"}},
    {"advance_clock", {"hours"}},
    {"call", {"target", "component", "call", "args"}},
};

[[noreturn]] void Refuse(std::size_t index, long frame, const std::string& what) {
    throw ScriptError("event " + std::to_string(index) + " (frame " + std::to_string(frame) + "): " + what);
}

// An empty list passes, since it is how a script lifts every finger.
bool IsPointList(const nlohmann::json& j) {
    if (!j.is_array()) return false;
    for (const auto& p : j)
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
    return true;
}

void CheckEvent(const nlohmann::json& e, std::size_t i, long frame, const std::string& type) {
    const auto known = kFields.find(type);
    if (known == kFields.end()) Refuse(i, frame, "unknown event type \"" + ShownName(type) + "\"");
    for (const auto& [key, value] : e.items()) {
        if (key == "frame" || key == "type") continue;
        if (!known->second.count(key))
            Refuse(i, frame, "\"" + type + "\" has no field \"" + ShownName(key) + "\"");
        const bool number = key == "x" || key == "y" || key == "dx" || key == "dy" || key == "hours";
        if (number && !value.is_number()) Refuse(i, frame, "\"" + key + "\" must be a number");
        if ((key == "object" || key == "target" || key == "component" || key == "call") && !value.is_string())
            Refuse(i, frame, "\"" + key + "\" must be a string");
        if (key == "points" && !IsPointList(value)) Refuse(i, frame, "\"points\" must be [[x, y], ...]");
        if (key == "args" && !value.is_array()) Refuse(i, frame, "\"args\" must be an array");
    }
    const bool hasXy = e.contains("x") || e.contains("y");
    if (type == "press" && !e.contains("object") && !(e.contains("x") && e.contains("y")))
        Refuse(i, frame, "\"press\" needs \"x\" and \"y\" or \"object\"");
    // Catches what the press check lets through: a press with "object" and a lone "x", or a move
    // with only one of the two.
    if (hasXy && !(e.contains("x") && e.contains("y"))) Refuse(i, frame, "give both \"x\" and \"y\"");
    if (type == "call" && !(e.contains("target") && e.contains("component") && e.contains("call")))
        Refuse(i, frame, "\"call\" needs \"target\", \"component\" and \"call\"");
    if (type == "advance_clock" && !e.contains("hours"))
        Refuse(i, frame, "\"advance_clock\" needs \"hours\"");
    if (type == "touches" && !e.contains("points")) Refuse(i, frame, "\"touches\" needs \"points\"");
}

}  // namespace

std::vector<ScriptedEvent> ScriptedInput::Parse(const nlohmann::json& script) {
    if (!script.is_object() || !script.contains("events") || !script.at("events").is_array())
        throw ScriptError("the script must be {\"events\": [...]}");
    std::vector<ScriptedEvent> out;
    const auto& events = script.at("events");
    if (events.size() > kMaxEvents)
        throw ScriptError("more than " + std::to_string(kMaxEvents) + " events, the limit");
    double hours = 0.0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (!e.is_object()) Refuse(i, -1, "an event must be an object");
        // The integer test comes before get<long>, which would throw the JSON library's own
        // exception on a string. The frame is not known yet, so these messages show -1.
        if (!e.contains("frame") || !e.at("frame").is_number_integer() || e.at("frame").get<long>() < 0)
            Refuse(i, -1, "\"frame\" must be a whole number >= 0");
        const long frame = e.at("frame").get<long>();
        if (!e.contains("type") || !e.at("type").is_string()) Refuse(i, frame, "\"type\" must be a string");
        const std::string type = e.at("type").get<std::string>();
        CheckEvent(e, i, frame, type);
        // Absolute values are summed, so moves in opposite directions do not cancel: +600000 and
        // -600000 count as 1200000 and are refused. CheckEvent has already established that
        // "hours" is a number.
        if (type == "advance_clock") hours += std::abs(e.at("hours").get<double>());
        // Written as a negated comparison so that a NaN total is refused too.
        if (!(hours <= kMaxClockHours))
            Refuse(i, frame,
                   "the events move the clock by more than " + std::to_string(kMaxClockHours) +
                       " hours in all, the limit");
        out.push_back({frame, type, e});
    }
    // Events may be listed in any frame order. Stability keeps those of one frame in script order,
    // which matters when a press and a release share a frame.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return out;
}

std::vector<ScriptedEvent> ScriptedInput::ParseFile(const std::string& path) {
    const std::string name = "scripted input file '" + path + "'";
    std::string text;
    try {
        text = ReadFileLimited(path, name, kMaxFileBytes, FileKind::Stream);
    } catch (const FileReadError& e) {
        throw ScriptError(e.what());
    }
    // The reader and the JSON parser were both given the name, so only errors from Parse gain it
    // as a prefix here.
    try {
        return Parse(ParseJsonText(text, name));
    } catch (const JsonTextError& e) {
        throw ScriptError(e.what());
    } catch (const ScriptError& e) {
        throw ScriptError(name + ": " + e.what());
    }
}

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

Vec2 ScriptedInput::ScreenPointOf(GameObject& object) {
    Scene& scene = object.scene();
    if (Rect element; ScreenRectOf(object, scene.services().settings.ScreenSize(), element))
        return element.Center();
    Camera* cam = Camera::Drawing(object);
    if (!cam) cam = Camera::Main(scene);
    if (!cam) throw std::runtime_error("an \"object\" event needs a camera in the scene");
    std::vector<MeshFilter*> filters;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->ActiveInHierarchy()) continue;
        if (auto* f = o->GetComponent<MeshFilter>(); f && f->sharedMesh && !f->sharedMesh->Vertices().empty())
            filters.push_back(f);
        for (Transform* c : o->transform().Children()) stack.push_back(&c->gameObject());
    }
    Vec3 target = object.transform().Position();
    if (!filters.empty()) {
        Vec3 lo(1e30f), hi(-1e30f);
        for (MeshFilter* f : filters)
            for (const Vec3& v : f->sharedMesh->Vertices()) {
                const Vec3 w = f->transform().TransformPoint(v);
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
        target = (lo + hi) * 0.5f;
    }
    const Vec3 p = cam->WorldToScreenPoint(target);
    return {p.x, p.y};
}

void ScriptedInput::ApplyPointer(Services& s, const ScriptedEvent& e) {
    const nlohmann::json& d = e.data;
    if (e.type == "advance_clock") {
        s.clock.AdvanceHours(d.at("hours").get<double>());
        return;
    }
    if (e.type == "touches") {
        std::vector<Vec2> pts;
        for (const auto& p : d.at("points")) pts.emplace_back(p[0].get<float>(), p[1].get<float>());
        s.input.SetTouches(std::move(pts));
        return;
    }
    if (e.type == "release") {
        s.input.PointerRelease();
        return;
    }
    if (e.type == "back") {
        s.input.PressBack();
        return;
    }
    Vec2 at(s.input.PointerPosition());
    if (d.contains("object")) {
        GameObject* o =
            s.scenes.Active() ? s.scenes.Active()->FindPath(d.at("object").get<std::string>()) : nullptr;
        if (!o)
            throw std::runtime_error("no object '" + d.at("object").get<std::string>() + "' in the scene");
        at = ScreenPointOf(*o);
    }
    if (d.contains("x")) at = {d.at("x").get<float>(), d.at("y").get<float>()};
    if (d.contains("dx")) at.x += d.at("dx").get<float>();
    if (d.contains("dy")) at.y += d.at("dy").get<float>();
    if (e.type == "press")
        s.input.PointerPress(at);
    else
        s.input.PointerMove(at);
}

namespace {
// Resolves object arguments of a scripted call against the live scene.
class LiveContext final : public LoadContext {
public:
    explicit LiveContext(Services& s) : s_(s) {}
    GameObject& ResolveObject(std::string_view path) override {
        GameObject* o = s_.scenes.Active() ? s_.scenes.Active()->FindPath(path) : nullptr;
        if (!o) throw FieldError("no object '" + std::string(path) + "' in the scene");
        return *o;
    }
    AssetCache& Assets() override { return s_.assets; }
    std::shared_ptr<const Prefab> LoadTemplate(std::string_view file) override {
        return s_.loader.LoadTemplate(file);
    }
    const TypeRegistry& Types() const override { return s_.types; }

private:
    Services& s_;
};
}  // namespace

void ScriptedInput::ApplyCall(Services& s, Scene&, const ScriptedEvent& e) {
    LiveContext ctx(s);
    const EventAction action =
        ParseEventAction(nlohmann::json{{"target", e.data->at("target")},
                                        {"component", e.data->at("component")},
                                        {"call", e.data->at("call")},
                                        {"args", e.data->value("args", nlohmann::json::array())}},
                         ctx);
    RunAction(action);
}

void ScriptedInput::PollInput(Services& s) {
    // Starts from -1, so the first poll is frame 0. One call per frame keeps the script in step.
    ++frame_;
    for (const auto& e : events_) {
        if (e.frame != frame_ || e.type == "call") continue;
        // Caught per event, so a failed press does not stop a later release in the same frame.
        try {
            ApplyPointer(s, e);
        } catch (const std::exception& ex) {
            s.log.Error("scripted " + e.type + " at frame " + std::to_string(e.frame) + ": " + ex.what());
        }
    }
}

void ScriptedInput::AfterStarts(Services& s, Scene& scene) {
    for (const auto& e : events_) {
        if (e.frame != frame_ || e.type != "call") continue;
        try {
            ApplyCall(s, scene, e);
        } catch (const std::exception& ex) {
            s.log.Error("scripted call at frame " + std::to_string(e.frame) + ": " + ex.what());
        }
    }
}

}  // namespace engine
