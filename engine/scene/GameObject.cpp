/*
 * Holds one object's own state and passes on to its scene whatever affects more than that:
 * activity and parent changes go to RefreshActive, components added to a live object to
 * OnComponentAdded. Lookups by type name or type_info go through the registry in the scene's
 * services.
 */
#include "engine/scene/GameObject.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_.RefreshActive(*this);
}

void GameObject::OnParentChanged() { scene_.RefreshActive(*this); }

std::string GameObject::Path() const {
    const Transform* parent = transform_.Parent();
    // Built from the current parents and names on each call, so it follows renames and moves.
    return parent ? parent->gameObject().Path() + "/" + name_ : name_;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = scene_.services().types.Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (type->isInstance(*c)) return c.get();
    return nullptr;
}

const TypeInfo& GameObject::TypeOf(const std::type_info& type) const { return scene_.services().types.Get(type); }

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    // Owner and type are set before the scene is told, so its callback sees a complete component.
    // On an object not yet live, the scene is not told here.
    c->gameObject_ = this;
    c->type_ = &type;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (live_) scene_.OnComponentAdded(ref);
    return ref;
}

}  // namespace engine
