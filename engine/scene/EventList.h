#pragma once
// An ordered list of actions: the ones bound in the scene data, then listeners added by code.
// Clearing removes only the code-added listeners; the scene's own bindings stay.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Args.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct TypeInfo;
struct OperationInfo;

// An operation of the target object itself rather than of one of its components
// ("component": "GameObject"): SetActive(bool).
struct ObjectOperation {
    std::string name;
    std::vector<ArgKind> params;
    void (*invoke)(GameObject&, std::span<const ArgValue>);
};

struct EventAction {
    Ref<GameObject> target;
    std::string targetPath;
    const TypeInfo* type = nullptr;                      // null for an object operation
    const OperationInfo* operation = nullptr;
    const ObjectOperation* objectOperation = nullptr;
    std::vector<ArgValue> args;
};

class EventList {
public:
    void Bind(EventAction action) { bound_.push_back(std::move(action)); }
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }

    // Runs the bound actions in order, then the listeners. An action whose target object is gone is
    // skipped; a target without the named component, or a failing action, throws and ends the caller's step.
    void Invoke() const;

    const std::vector<EventAction>& Bound() const { return bound_; }
    std::size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<EventAction> bound_;
    std::vector<std::function<void()>> listeners_;
};

// Runs one action on its target (which must still exist): the operation of the first component of the
// action's type, or the object's own operation. Throws std::runtime_error when the object has no such
// component. Shared by event lists and scripted input.
void RunAction(const EventAction& action);

// Reads {"target": path, "component": type, "call": operation, "args": [...]} and checks that the type,
// the operation and the arguments fit; "component": "GameObject" calls the object's own operations.
// Throws FieldError.
EventAction ParseEventAction(const nlohmann::json& j, LoadContext& ctx);

template <>
struct FieldCodec<EventList> {
    static constexpr std::string_view TypeName() { return "EventList"; }
    static void Load(EventList& v, const nlohmann::json& j, LoadContext& ctx);
    static void Save(const EventList& v, nlohmann::json& out);
};

}  // namespace engine
