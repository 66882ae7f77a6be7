#include "engine/scene/EventList.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Calls available under the component name "GameObject". The functions index their arguments
// unchecked, relying on ParseEventAction to have matched count and kinds to the list given here.
// The error text there names the operations, so a new entry belongs in it too.
static const ObjectOperation kObjectOperations[] = {
    {"SetActive",
     {ArgKind::Bool},
     [](GameObject& o, std::span<const ArgValue> a) { o.SetActive(std::get<bool>(a[0])); }},
};

static const ObjectOperation* FindObjectOperation(std::string_view name) {
    for (const auto& op : kObjectOperations)
        if (op.name == name) return &op;
    // A match points into the static table and so stays valid for an action to keep.
    return nullptr;
}

// The target must not be null; Invoke tests it first.
void RunAction(const EventAction& a) {
    GameObject& target = *a.target;
    if (a.objectOperation) {
        a.objectOperation->invoke(target, a.args);
        return;
    }
    // Looked up on each call, since parsing checks that the type exists but not that the target
    // has such a component.
    Component* c = target.GetComponent(a.type->name);
    if (!c)
        throw std::runtime_error("'" + target.Path() + "' has no " + a.type->name + " for the call of " +
                                 a.operation->name);
    a.operation->invoke(*c, a.args);
}

// Runs the bound actions in order, then the listeners. An exception ends the call and skips
// whatever is left.
void EventList::Invoke() const {
    // Both lists are copied before anything runs, because an action or listener may change this
    // list and invalidate the loops. Such changes take effect at the next Invoke.
    const std::vector<EventAction> bound = bound_;
    const std::vector<std::function<void()>> listeners = listeners_;
    // Each target is tested just before its own action, so one that has become null by then is
    // skipped.
    for (const EventAction& a : bound)
        if (a.target) RunAction(a);
    for (const auto& l : listeners) l();
}

static const nlohmann::json& Member(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) throw FieldError(std::string("event action needs \"") + key + "\"");
    return j.at(key);
}

static std::string StringMember(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = Member(j, key);
    // Checked first so that the failure is a FieldError, which the list loader catches and labels,
    // and not the JSON library's own exception.
    if (!v.is_string()) throw FieldError(std::string("event action \"") + key + "\" must be a string");
    return v.get<std::string>();
}

EventAction ParseEventAction(const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_object()) ThrowFieldType("an event action object", j);
    // Unknown keys are refused, so a misspelt "arg" is reported instead of silently dropping the
    // arguments.
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "component" && key != "call" && key != "args")
            throw FieldError("event action has an unknown key \"" + ShownName(key) + "\"");
    EventAction a;
    // The path is kept as text next to the resolved target, because Save writes it back.
    a.targetPath = StringMember(j, "target");
    a.target = &ctx.ResolveObject(a.targetPath);
    const std::string type = StringMember(j, "component");
    const std::string call = StringMember(j, "call");
    // Set by whichever branch finds the operation, so both forms share the argument checks below.
    const std::vector<ArgKind>* params = nullptr;
    if (type == "GameObject") {
        a.objectOperation = FindObjectOperation(call);
        if (!a.objectOperation)
            throw FieldError("a GameObject has no operation '" + ShownName(call) + "' (it has SetActive)");
        params = &a.objectOperation->params;
    } else {
        a.type = ctx.Types().Find(type);
        if (!a.type)
            throw FieldError("event action names an unknown component type '" + ShownName(type) + "'");
        a.operation = a.type->FindOperation(call);
        if (!a.operation)
            throw FieldError("component type '" + type + "' has no operation '" + ShownName(call) + "'");
        params = &a.operation->params;
    }
    // Read in place: a copy of hostile arguments would cost a recursion per level of their nesting.
    const nlohmann::json* args = j.contains("args") ? &j.at("args") : nullptr;
    // Absent arguments count as zero, so an operation without parameters may leave the key out.
    // For SetActive, [true] gives 1 against 1 and passes, while [] gives 0 and throws. A value
    // that is not an array is refused even when no arguments are expected.
    const std::size_t given = args && args->is_array() ? args->size() : 0;
    if ((args && !args->is_array()) || given != params->size())
        throw FieldError(type + "." + call + " takes " + std::to_string(params->size()) + " argument(s)");
    for (std::size_t i = 0; i < given; ++i) a.args.push_back(ParseArg((*params)[i], (*args)[i], ctx));
    return a;
}

void FieldCodec<EventList>::Load(EventList& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) ThrowFieldType("an array of event actions", j);
    // Filled separately and moved over at the end, so a bad action leaves the old list as it was.
    EventList out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.Bind(ParseEventAction(j[i], ctx));
        } catch (const FieldError& e) {
            // Adds the position, counted from zero: a fault in the third action starts with
            // "action 2: ".
            throw FieldError("action " + std::to_string(i) + ": " + e.what());
        }
    }
    v = std::move(out);
}

void FieldCodec<EventList>::Save(const EventList& v, nlohmann::json& out) {
    nlohmann::json a = nlohmann::json::array();
    for (const EventAction& e : v.Bound()) {
        nlohmann::json args = nlohmann::json::array();
        for (const ArgValue& x : e.args) args.push_back(ArgToJson(x));
        const bool own = e.objectOperation != nullptr;
        a.push_back({{"target", e.targetPath},
                     {"component", own ? std::string("GameObject") : e.type->name},
                     {"call", own ? e.objectOperation->name : e.operation->name},
                     {"args", args}});
    }
    out = std::move(a);
}

}  // namespace engine
