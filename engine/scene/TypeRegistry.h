#pragma once
// Component types by name: how to create them, their scene-set fields (which drive scene loading and
// the run report), the operations that event lists and scripted input may call, and the order in
// which their creation steps run at a scene load (lower first).
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Args.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string type;      // e.g. "int", "list<Color>", "ref<GameObject>"
    bool isPublic = true;  // public fields appear in the run report
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> load;
    std::function<void(const Component&, nlohmann::json& out)> save;  // sets `out` to the report's value
};

struct OperationInfo {
    std::string name;
    std::vector<ArgKind> params;
    std::function<void(Component&, std::span<const ArgValue>)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    int executionOrder = 0;
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    bool hasGui = false;
    bool hasImageEffect = false;  // overrides OnRenderImage

    // Whether components of this type answer `query`; `sample` (one of them) answers it the first time.
    bool Matches(const ComponentQuery& query, const Component& sample) const;

    // Searches this type, then its bases.
    const FieldInfo* FindField(std::string_view field) const;
    const OperationInfo* FindOperation(std::string_view op) const;
    // Every field, bases first.
    std::vector<const FieldInfo*> AllFields() const;

private:
    mutable std::vector<std::pair<const ComponentQuery*, bool>> answers_;  // Matches, remembered
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    // Registers T under `name` (e.g. "Settings", "DropTower.ColorChanger"). Throws std::logic_error
    // when the name or the type is already registered.
    template <class T>
    TypeBuilder<T> Register(std::string name);
    // Registers T with the fields and operations that its static Describe(TypeBuilder<T>&) lists.
    template <class T>
    void RegisterDescribed(std::string name) {
        auto builder = Register<T>(std::move(name));
        T::Describe(builder);
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // Throws std::logic_error naming the type when it is not registered.
    const TypeInfo& Get(std::type_index type) const;
    template <class T>
    const TypeInfo& Get() const {
        return Get(typeid(T));
    }
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, TypeInfo*, std::less<>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    // A scene-set field; private fields load from scene data but stay out of the report.
    template <class V>
    TypeBuilder& Field(std::string name, V T::*member, bool isPublic = true) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = std::string(FieldCodec<V>::TypeName());
        f.isPublic = isPublic;
        f.load = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            FieldCodec<V>::Load(static_cast<T&>(c).*member, j, ctx);
        };
        f.save = [member](const Component& c, nlohmann::json& out) {
            FieldCodec<V>::Save(static_cast<const T&>(c).*member, out);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }
    template <class V>
    TypeBuilder& PrivateField(std::string name, V T::*member) {
        return Field(std::move(name), member, false);
    }

    // An operation with int, float, bool, std::string or GameObject* parameters; a result is dropped.
    template <class C, class R, class... A>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A...)) {
        OperationInfo op;
        op.name = std::move(name);
        op.params = {ArgOf<A>::kKind...};
        op.invoke = [fn](Component& c, std::span<const ArgValue> args) {
            Call(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.operations.push_back(std::move(op));
        return *this;
    }

    // Fields and operations of a registered base type are found through this type too.
    template <class B>
    TypeBuilder& Base() {
        info_.base = &registry_.Get<B>();
        return *this;
    }
    // Lower runs first: the creation steps of a scene, and every physics step, frame update and GUI pass
    // (registration order among equals).
    TypeBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    template <class C, class R, class... A, std::size_t... I>
    static void Call(T& self, R (C::*fn)(A...), [[maybe_unused]] std::span<const ArgValue> args,
                     std::index_sequence<I...>) {
        (self.*fn)(ArgOf<A>::From(args[I])...);
    }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

template <class T>
TypeBuilder<T> TypeRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->create = [] { return std::make_unique<T>(); };
    info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    info->hasGui = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
    info->hasImageEffect =
        !std::is_same_v<decltype(&T::OnRenderImage), void (Component::*)(RenderTexture&, RenderTexture&)>;
    TypeInfo& added = Add(std::move(info));
    return TypeBuilder<T>(*this, added);
}

}  // namespace engine
