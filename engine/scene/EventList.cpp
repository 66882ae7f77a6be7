#include "engine/scene/EventList.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void CallOperation(GameObject& target, const TypeInfo& type, const OperationInfo& op, std::span<const ArgValue> args) {
    Component* c = target.GetComponent(type.name);
    if (!c) throw std::runtime_error("'" + target.Path() + "' has no " + type.name + " for the call of " + op.name);
    op.invoke(*c, args);
}

void EventList::Invoke() const {
    const std::vector<EventAction> bound = bound_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const EventAction& a : bound)
        if (GameObject* t = a.target.get()) CallOperation(*t, *a.type, *a.operation, a.args);
    for (const auto& l : listeners) l();
}

static const nlohmann::json& Member(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("event action needs \"") + key + "\"");
    return j.at(key);
}

static std::string StringMember(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = Member(j, key);
    if (!v.is_string()) throw FieldError(std::string("event action \"") + key + "\" must be a string");
    return v.get<std::string>();
}

EventAction ParseEventAction(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ThrowFieldType("an event action object", j);
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "call" && key != "args")
            throw FieldError("event action has an unknown key \"" + key + "\"");
    EventAction a;
    a.targetPath = StringMember(j, "target");
    a.target = &ctx.ResolveObject(a.targetPath);
    const std::string type = StringMember(j, "component");
    a.type = ctx.Types().Find(type);
    if (!a.type) throw FieldError("event action names an unknown component type '" + type + "'");
    const std::string call = StringMember(j, "call");
    a.operation = a.type->FindOperation(call);
    if (!a.operation) throw FieldError("component type '" + type + "' has no operation '" + call + "'");
    const nlohmann::json args = j.contains("args") ? j.at("args") : nlohmann::json::array();
    if (!args.is_array() || args.size() != a.operation->params.size())
        throw FieldError(type + "." + call + " takes " + std::to_string(a.operation->params.size()) + " argument(s)");
    for (std::size_t i = 0; i < args.size(); ++i) a.args.push_back(ParseArg(a.operation->params[i], args[i], ctx));
    return a;
}

void FieldCodec<EventList>::Load(EventList& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ThrowFieldType("an array of event actions", j);
    EventList out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.Bind(ParseEventAction(j[i], ctx));
        } catch (const FieldError& e) {
            throw FieldError("action " + std::to_string(i) + ": " + e.what());
        }
    }
    v = std::move(out);
}

nlohmann::json FieldCodec<EventList>::Save(const EventList& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const EventAction& e : v.Bound()) {
        nlohmann::json args = nlohmann::json::array();
        for (const ArgValue& x : e.args) args.push_back(ArgToJson(x));
        a.push_back({{"target", e.targetPath}, {"component", e.type->name}, {"call", e.operation->name}, {"args", args}});
    }
    return a;
}

}  // namespace engine
