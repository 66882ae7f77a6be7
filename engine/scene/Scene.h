#pragma once
// The live objects of one loaded scene and the per-frame steps over their components.
// The Scene owns its objects; objects own their components. Destruction requests take effect at the
// end of the frame, in the order made; code after a request still runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/ComponentQuery.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

class Services;
struct Prefab;
struct ObjectDesc;

class Scene {
public:
    Scene(std::string name, Services& services);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // Unique among the scenes of this host.
    std::uint64_t Serial() const { return serial_; }
    // Grows whenever what is live, active, enabled or where it hangs may have changed: activation,
    // enabling, components added, destruction requested or done, parents changed. Caches of what the
    // scene holds (the user interface's layout) compare it.
    std::uint64_t ChangeStamp() const { return changeStamp_; }
    Services& services() const { return services_; }
    RoutineScheduler& Routines() { return routines_; }

    // A new, active, empty object (under `parent` if given), live at once.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Lookups. Find and FindWithTag see only objects active in the hierarchy, in creation order.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // The object at a path of names from a root ("Workbench/ModelPosition"), active or not.
    [[nodiscard]] GameObject* FindPath(std::string_view path) const;
    // The first component of type T on an object active in the hierarchy, in creation order.
    template <class T>
    [[nodiscard]] T* FindObjectOfType() const;
    // Every live component that is a T, in creation order, inactive ones included; kept up to date as
    // components come and go, so a lookup never walks the whole scene. The first call for a T builds
    // its list.
    template <class T>
    ComponentList<T> ComponentsOf() const {
        return ComponentList<T>(ListFor(QueryFor<T>()));
    }
    // The same for a query of the caller's own (one static ComponentQuery per kind of lookup).
    ComponentList<Component> ComponentsMatching(const ComponentQuery& query) const {
        return ComponentList<Component>(ListFor(query));
    }
    std::vector<GameObject*> Roots() const;
    std::size_t ObjectCount() const { return objects_.size(); }

    // Templates. The creation steps of the new objects run inside these calls; their start steps run
    // before their first update. Throws SceneLoadError when the template's data does not fit.
    GameObject& Instantiate(const Prefab& prefab);                                    // template's own pose
    GameObject& Instantiate(const Prefab& prefab, Transform* parent);                 // pose relative to parent
    GameObject& Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);                             // world pose

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // --- used by the host and the loader --------------------------------------------------------
    // Builds detached, not yet live objects from descriptions (fields set, no steps run). On a failure
    // nothing stays behind and SceneLoadError names the file, object path and field.
    std::vector<GameObject*> Build(const std::vector<const ObjectDesc*>& roots, const std::string& file,
                                   Transform* parent);
    // Makes built objects live: creation steps in execution order, then (if startNow) their start steps.
    void GoLive(const std::vector<GameObject*>& roots, bool startNow);

    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void ResumeRoutines();
    void OnGui();
    void ProcessDestroyQueue();
    // Ends every object: OnDisable and OnDestroy for all, routines stopped.
    void Unload();

    // --- used by GameObject and Component -------------------------------------------------------
    void RefreshActive(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabled(Component& component, bool enabled);

    // Runs one host call guarded: a failure is logged as an error line and ends that call only.
    template <class F>
    void Guard(Component& c, std::string_view step, F&& call);

    // A new stamp for a changed transform; the latest stamp tells whether anything moved since.
    std::uint64_t NextTransformStamp() { return ++transformStamp_; }
    std::uint64_t TransformStamp() const { return transformStamp_; }

    // Every live component (in creation order). A lookup of one type uses ComponentsOf instead.
    const std::vector<Component*>& LiveComponents() const { return all_; }

private:
    struct QueryList {
        const ComponentQuery* query;
        std::vector<Component*> items;
    };
    const std::vector<Component*>& ListFor(const ComponentQuery& query) const;
    static bool IsRoot(const GameObject& o);  // live, not being destroyed, without a parent
    void Register(Component& c);
    void Awake(Component& c);
    void Enable(Component& c);
    void Disable(Component& c);
    void QueueStart(Component& c);
    void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) const;
    void MarkDestroyRequested(GameObject& o);
    void EndSubtree(GameObject& o);
    void DestroyNow(GameObject& o);
    void EndComponent(Component& c);
    void Compact();
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    void LogFailure(Component& c, std::string_view step, const char* what);

    std::string name_;
    Services& services_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, creation order
    std::vector<Component*> all_;                        // live components, creation order
    std::vector<Component*> updates_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> guis_;
    mutable std::vector<std::unique_ptr<QueryList>> queries_;  // built on first use; stable addresses
    std::vector<Component*> pendingStart_;  // purged of destroyed components when the scene compacts
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<GameObject*> trimmed_;  // objects whose components were destroyed alone, until Compact
    bool anyDoomed_ = false;
    std::uint64_t transformStamp_ = 0;
    std::uint64_t changeStamp_ = 0;
    std::uint64_t serial_ = 0;
    bool unloading_ = false;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (T* t : ComponentsOf<T>())
        if (t->gameObject().ActiveInHierarchy()) return t;
    return nullptr;
}

template <class F>
void Scene::Guard(Component& c, std::string_view step, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        LogFailure(c, step, e.what());
    }
}

}  // namespace engine
