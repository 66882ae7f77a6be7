#pragma once
// A behaviour on a scene object. The host calls the virtual steps below at fixed moments of the frame
// (see docs/host.md); a step that throws ends that step only: the host logs the error and goes on.
// A component is owned by its GameObject; keep references to other objects as Ref<T>.
#include <cstddef>
#include <string>

#include "engine/scene/ComponentQuery.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Services;
struct TypeInfo;
struct PointerEventData;
class RenderTexture;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    Services& services() const;
    const TypeInfo& Type() const { return *type_; }
    const std::string& TypeName() const;

    bool Enabled() const { return enabled_; }
    // Enabling runs OnEnable (and the creation step first, if it has not run); disabling runs OnDisable.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool DestroyRequested() const { return destroyRequested_; }
    bool Started() const { return started_; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Whether this component answers the query (for QueryFor<T>: is a T), remembered per type.
    bool Matches(const ComponentQuery& query) const;

    // Waiting routines: the first step runs at once, inside this call.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // --- host steps ---------------------------------------------------------------------------
    virtual void Awake() {}        // creation: at scene load or first activation
    virtual void OnEnable() {}
    virtual void Start() {}        // once, before the first Update
    virtual void Update() {}       // every frame
    virtual void FixedUpdate() {}  // every physics step
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Presses on this object's collider (casts through the main camera).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}    // release of a press that began on this collider, wherever it ends
    virtual void OnMouseDrag() {}  // every frame between press and release

    // User-interface pointer events on this element.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}

    // Camera image post-processing: draw `source` into `destination`.
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination);
    // Immediate-mode GUI pass, after rendering.
    virtual void OnGUI() {}

private:
    friend class Scene;
    friend class SceneBuilder;
    friend class GameObject;
    friend class RoutineScheduler;
    std::size_t routineCount_ = 0;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyRequested_ = false;
    bool enableNotified_ = false;
    bool doomed_ = false;
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

// `c` as a T, or null: a dynamic_cast whose answer is remembered per component type.
template <class T>
[[nodiscard]] T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
        return c && c->Matches(QueryFor<T>()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
