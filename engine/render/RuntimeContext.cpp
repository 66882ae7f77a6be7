/*
 * Lets data read while a scene runs find objects, assets, templates and types through that scene.
 * CallOnObject builds on this: it picks a component with FindTarget, checks the argument count,
 * parses each argument against the operation's parameters in a RuntimeContext of the target's
 * scene, then invokes the operation.
 */
#include "engine/render/RuntimeContext.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/scene/EventList.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GameObject& RuntimeContext::ResolveObject(std::string_view path) {
    if (GameObject* o = scene_.FindPath(path)) return *o;
    throw FieldError("no object '" + std::string(path) + "' in scene '" + scene_.Name() + "'");
}

AssetCache& RuntimeContext::Assets() {
    return scene_.services().assets;
}

std::shared_ptr<const Prefab> RuntimeContext::LoadTemplate(std::string_view file) {
    return scene_.services().loader.LoadTemplate(file);
}

const TypeRegistry& RuntimeContext::Types() const {
    return scene_.services().types;
}

// The named component (derived types included), or the first live one whose type has the operation.
static Component* FindTarget(GameObject& target, std::string_view component, std::string_view call,
                             const OperationInfo*& op) {
    if (!component.empty()) {
        // A named component that is absent or lacks the operation gives null; there is no fallback
        // to other components.
        Component* c = target.GetComponent(component);
        op = c ? c->Type().FindOperation(call) : nullptr;
        return op ? c : nullptr;
    }
    for (const auto& c : target.Components()) {
        // A component already marked for destruction is passed over, so a later one with the same
        // operation can take the call.
        if (c->DestroyRequested()) continue;
        if ((op = c->Type().FindOperation(call))) return c.get();
    }
    return nullptr;
}

void CallOnObject(GameObject& target, std::string_view component, std::string_view call,
                  const nlohmann::json& args) {
    const OperationInfo* op = nullptr;
    Component* c = FindTarget(target, component, call, op);
    if (!c) {
        throw std::runtime_error("'" + target.Path() + "' has no " +
                                 (component.empty() ? std::string("component") : std::string(component)) +
                                 " with the operation '" + std::string(call) + "'");
    }
    // Null arguments count as an empty list, which suits an operation without parameters.
    const nlohmann::json list = args.is_null() ? nlohmann::json::array() : args;
    if (!list.is_array() || list.size() != op->params.size())
        throw std::runtime_error(c->TypeName() + "." + std::string(call) + " takes " +
                                 std::to_string(op->params.size()) + " argument(s)");
    RuntimeContext ctx(target.scene());
    std::vector<ArgValue> values;
    // Everything is parsed before the call, so an argument that throws here means the operation is
    // not invoked.
    for (std::size_t i = 0; i < list.size(); ++i) values.push_back(ParseArg(op->params[i], list[i], ctx));
    op->invoke(*c, values);
}

}  // namespace engine
