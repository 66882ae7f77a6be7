#include "engine/scene/SceneReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

static nlohmann::json ReportComponent(const Component& c) {
    nlohmann::json fields = nlohmann::json::object();
    for (const FieldInfo* f : c.Type().AllFields()) {
        if (!f->isPublic) continue;
        try {
            nlohmann::json value;
            f->save(c, value);
            fields[f->name] = std::move(value);
        } catch (const std::exception& e) {
            fields[f->name] = std::string("<unavailable: ") + e.what() + ">";
        }
    }
    return {{"type", c.TypeName()}, {"enabled", c.Enabled()}, {"fields", fields}};
}

static void ReportObject(const GameObject& o, nlohmann::json& out) {
    const Vec3 p = o.transform().Position();
    const Vec3 r = o.transform().EulerAngles();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : o.Components()) components.push_back(ReportComponent(*c));
    // The JSON library reads a list of pairs that each begin with a string as an object, and three
    // plain numbers as an array.
    out.push_back({{"path", o.Path()},
                   {"name", o.Name()},
                   {"tag", o.Tag()},
                   {"layer", o.Layer()},
                   {"active", o.ActiveSelf()},
                   {"activeInHierarchy", o.ActiveInHierarchy()},
                   {"position", {p.x, p.y, p.z}},
                   {"rotation", {r.x, r.y, r.z}},
                   {"components", components}});
    for (const Transform* child : o.transform().Children()) ReportObject(child->gameObject(), out);
}

nlohmann::json ReportObjects(const Scene& scene) {
    nlohmann::json out = nlohmann::json::array();
    for (const GameObject* root : scene.Roots()) ReportObject(*root, out);
    return out;
}

nlohmann::json ReportLog(const MemorySink& log) {
    nlohmann::json out = nlohmann::json::array();
    for (const LogLine& l : log.Lines()) out.push_back({{"level", ToString(l.level)}, {"text", l.text}});
    return out;
}

}  // namespace engine
