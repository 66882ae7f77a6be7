#pragma once
// A scene object: name, tag, layer, active flag, a Transform and ordered components.
// Owned by its Scene; destroy it with Scene::Destroy (takes effect at the end of the frame).
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Scene;
struct TypeInfo;

class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; throws std::out_of_range otherwise

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activation runs the creation step of components that never ran it, then OnEnable; deactivation
    // runs OnDisable and stops the waiting routines of the subtree's components.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    bool DestroyRequested() const { return destroyRequested_; }
    // "Root/Child/Grandchild".
    std::string Path() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren() const;
    // The first component of the registered type name (derived types included), or nullptr.
    [[nodiscard]] Component* GetComponent(std::string_view typeName) const;
    std::span<const std::unique_ptr<Component>> Components() const { return components_; }

    // Adds a component of a registered type; on an active object its creation step runs at once.
    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);

    void OnParentChanged();

private:
    const TypeInfo& TypeOf(const std::type_info& type) const;
    friend class Scene;
    friend class SceneBuilder;
    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool live_ = false;    // built objects go live together (scene load, instantiate)
    bool doomed_ = false;  // destroyed this frame; freed when the scene compacts
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/scene/Component.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
T& GameObject::AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf(typeid(T))));
}

}  // namespace engine
