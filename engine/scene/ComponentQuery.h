#pragma once
// Which components a lookup wants, asked cheaply. Whether a component is a T (a dynamic_cast) is the
// same answer for every component of one registered type, so each type works it out once per query
// and remembers it (TypeInfo::Matches); the scene keeps a live list per query on the same footing.
// A query is either "is a T" (QueryFor<T>) or any test of a component's type that a subsystem defines
// once, as a static ComponentQuery (for example "anything the renderer draws"). The test must depend
// on the component's type alone, never on its state.
#include <type_traits>

namespace engine {

class Component;

struct ComponentQuery {
    bool (*test)(const Component&);
};

namespace detail {
template <class T>
bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>)
        return true;  // every component is a Component (and an Object)
    else
        return dynamic_cast<const T*>(&c) != nullptr;
}
template <class T>
inline const ComponentQuery kQueryFor{&IsA<std::remove_cv_t<T>>};
}  // namespace detail

// The one query object of "is a T"; its address is its identity.
template <class T>
const ComponentQuery& QueryFor() {
    return detail::kQueryFor<std::remove_cv_t<T>>;
}

}  // namespace engine
