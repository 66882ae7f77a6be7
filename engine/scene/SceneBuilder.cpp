#include "engine/scene/SceneBuilder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCache.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Resolves paths among the objects being built: the first name is a root's.
class BuildContext final : public LoadContext {
public:
    BuildContext(Services& s, const std::vector<GameObject*>& roots) : services_(s), roots_(roots) {}

    // For "Workbench/ModelPosition" the root "Workbench" searches below itself for
    // "ModelPosition"; for plain "Workbench" the root itself is the answer. Where several roots
    // share the name, one without the rest of the path is passed over and the next is tried.
    GameObject& ResolveObject(std::string_view path) override {
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->Name() != first) continue;
            if (slash == std::string_view::npos) return *r;
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return t->gameObject();
        }
        throw FieldError("reference to '" + std::string(path) + "', which is not an object of this file");
    }
    AssetCache& Assets() override { return services_.assets; }
    std::shared_ptr<const Prefab> LoadTemplate(std::string_view file) override {
        try {
            return services_.loader.LoadTemplate(file);
        } catch (const SceneLoadError& e) {
            // ApplyFields puts the outer file, object and field in front of this message, so the
            // text shows both where the reference stands and why the template failed.
            throw FieldError(std::string("template '") + std::string(file) + "' cannot be loaded: " + e.what());
        }
    }
    const TypeRegistry& Types() const override { return services_.types; }

private:
    Services& services_;
    const std::vector<GameObject*>& roots_;
};

}  // namespace

GameObject& SceneBuilder::Make(const ObjectDesc& desc, Transform* parent, std::vector<std::unique_ptr<GameObject>>& out) {
    auto object = std::make_unique<GameObject>(scene_, desc.name);
    GameObject& o = *object;
    // The list owns the object before any later step can throw. `o` stays valid because only the
    // pointer moves, even when the vector grows.
    out.push_back(std::move(object));
    o.SetTag(desc.tag);
    o.SetLayer(desc.layer);
    o.activeSelf_ = desc.active;
    // The parent comes before the pose, so that the described position, rotation and scale are the
    // final local values.
    o.transform().SetParent(parent, false);
    o.transform().SetLocalPosition(desc.position);
    o.transform().SetLocalEulerAngles(desc.rotation);
    o.transform().SetLocalScale(desc.scale);
    o.components_.reserve(desc.components.size());
    // ApplyFields pairs components with their descriptions by index, so the order here must stay
    // that of the description.
    for (const ComponentDesc& c : desc.components) {
        Component& comp = o.AddComponent(*c.type);
        comp.enabled_ = c.enabled;
    }
    // Only the address of the description is kept; it must outlive ApplyFields.
    pending_.push_back({&o, &desc});
    for (const ObjectDesc& child : desc.children) Make(child, &o.transform(), out);
    return o;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const std::vector<const ObjectDesc*>& roots,
                                                             Transform* parent) {
    std::vector<std::unique_ptr<GameObject>> made;
    try {
        for (const ObjectDesc* r : roots) roots_.push_back(&Make(*r, parent, made));
        ApplyFields(made);
    } catch (...) {
        // `parent` may be an object outside this build. The roots let go of it before unwinding
        // frees `made`, or it would keep children that no longer exist.
        for (GameObject* r : roots_) r->transform().SetParent(nullptr, false);
        throw;
    }
    return made;
}

void SceneBuilder::ApplyFields(const std::vector<std::unique_ptr<GameObject>>&) {
    BuildContext ctx(scene_.services(), roots_);
    for (const Pending& p : pending_) {
        for (std::size_t i = 0; i < p.desc->components.size(); ++i) {
            const ComponentDesc& cd = p.desc->components[i];
            Component& comp = *p.object->Components()[i];
            for (const auto& [name, value] : cd.fields->items()) {
                const FieldInfo* field = cd.type->FindField(name);
                try {
                    if (!field) throw FieldError("unknown field");
                    field->load(comp, value, ctx);
                } catch (const std::exception& e) {
                    throw SceneLoadError(file_ + ": object '" + p.object->Path() + "', component '" + cd.type->name +
                                         "', field '" + name + "': " + e.what());
                }
            }
        }
    }
}

bool SceneBuilder::IsRoot(const GameObject& o) const {
    return std::find(roots_.begin(), roots_.end(), &o) != roots_.end();
}

}  // namespace engine
