/*
 * Stores component type descriptions and finds them by name or C++ type. types_ owns them through
 * unique_ptr while both maps hold plain pointers, so a description keeps its address as more are
 * added and base links stay valid.
 */
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    // The derived type is searched first, so its field hides a base field of the same name.
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& o : t->operations)
            if (o.name == op) return &o;
    return nullptr;
}

bool TypeInfo::Matches(const ComponentQuery& query, const Component& sample) const {
    // Answers are keyed by the query's address and kept for the whole type, so a query object must
    // outlive its use here and its test must depend on the component's type alone.
    for (const auto& [q, yes] : answers_)
        if (q == &query) return yes;
    const bool yes = query.test(sample);
    answers_.emplace_back(&query, yes);
    return yes;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    // Both checks come before the first insertion, so a refused registration leaves the registry
    // unchanged.
    if (byName_.count(info->name)) throw std::logic_error("component type '" + info->name + "' is registered twice");
    if (byType_.count(info->type))
        throw std::logic_error("a C++ type is registered twice (second name '" + info->name + "')");
    // Taken before the move below, which leaves info null.
    TypeInfo& ref = *info;
    byName_.emplace(ref.name, &ref);
    byType_.emplace(ref.type, &ref);
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::Get(std::type_index type) const {
    if (const TypeInfo* t = Find(type)) return *t;
    throw std::logic_error(std::string("component type ") + type.name() +
                           " is not registered; register it with TypeRegistry::Register");
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
