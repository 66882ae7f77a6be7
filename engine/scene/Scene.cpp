#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/ErrorText.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Guards against callbacks that keep requesting more work forever.
static constexpr int kMaxRounds = 64;

Scene::Scene(std::string name, Services& services)
    : name_(std::move(name)),
      services_(services),
      routines_(services.log),
      serial_(services.NewSceneSerial()) {}

// Unloading here, while the members still exist, lets OnDisable and OnDestroy use the scene.
Scene::~Scene() {
    Unload();
}

void Scene::LogFailure(Component& c, std::string_view step, const char* what) {
    services_.failures.Failed(StepName(c, step), what);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    return *objects_.back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    GameObject& o = Adopt(std::make_unique<GameObject>(*this, std::move(name)));
    if (parent) o.transform().SetParent(parent, false);
    GoLive({&o}, false);
    return o;
}

// Doomed objects stay in objects_ until Compact and are filtered out here, but one merely queued
// for destruction can still be found. Among equal names the oldest wins.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->doomed_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->doomed_ && o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->doomed_ && o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}

bool Scene::IsRoot(const GameObject& o) {
    return o.live_ && !o.doomed_ && !o.transform().Parent();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (IsRoot(*o)) out.push_back(o.get());
    return out;
}

GameObject* Scene::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (const auto& o : objects_) {  // the roots, in creation order, without a list made for them
        GameObject* r = o.get();
        // For "A/B/C" the root is "A" and "B/C" goes to Transform::Find. A root without that child
        // doesn't end the search, since another root may share its name. Unlike in Find, inactive
        // roots match.
        if (!IsRoot(*r) || r->Name() != root) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// --- building and going live ------------------------------------------------------------------

std::vector<GameObject*> Scene::Build(const std::vector<const ObjectDesc*>& roots, const std::string& file,
                                      Transform* parent) {
    SceneBuilder builder(*this, file);
    std::vector<std::unique_ptr<GameObject>> made = builder.Build(roots, parent);
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < made.size(); ++i) {
        GameObject& o = Adopt(std::move(made[i]));
        if (builder.IsRoot(o)) out.push_back(&o);
    }
    return out;
}

void Scene::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) const {
    // Parents come before their children, as GoLive needs to compute active states in one pass.
    out.push_back(&o);
    for (Transform* child : o.transform().Children()) CollectSubtree(child->gameObject(), out);
}

void Scene::GoLive(const std::vector<GameObject*>& roots, bool startNow) {
    std::vector<GameObject*> objects;
    for (GameObject* r : roots) CollectSubtree(*r, objects);
    std::vector<Component*> waking;
    waking.reserve(objects.size() * 4);
    // The whole tree is marked live and registered before a callback runs, so an Awake can already
    // find active objects later in the tree.
    for (GameObject* o : objects) {
        o->live_ = true;
        const Transform* p = o->transform().Parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
        for (const auto& c : o->components_) {
            Register(*c);
            if (o->activeInHierarchy_) waking.push_back(c.get());
        }
    }
    std::stable_sort(waking.begin(), waking.end(), [](const Component* a, const Component* b) {
        return a->type_->executionOrder < b->type_->executionOrder;
    });
    for (Component* c : waking) {
        // An earlier Awake in this loop may have deactivated this object, or switched it off and
        // on, which wakes the component through RefreshActive.
        if (!c->gameObject_->activeInHierarchy_ || c->awoken_) continue;
        Awake(*c);
        if (c->enabled_) Enable(*c);
    }
    if (startNow) RunPendingStarts();
}

// Keeps a per-step list in execution order, and in registration order among equals.
static void InsertInOrder(std::vector<Component*>& list, Component& c) {
    const auto after =
        std::upper_bound(list.begin(), list.end(), &c, [](const Component* a, const Component* b) {
            return a->Type().executionOrder < b->Type().executionOrder;
        });
    list.insert(after, &c);
}

const std::vector<Component*>& Scene::ListFor(const ComponentQuery& query) const {
    // Queries are matched by address, so two equal ComponentQuery objects get separate lists, and
    // a query must live as long as the scene uses it. The list is built once from all_; Register
    // and Compact keep it current after that. The QueryList sits behind a unique_ptr, so a
    // returned reference survives growth of queries_.
    for (const auto& l : queries_)
        if (l->query == &query) return l->items;
    auto list = std::make_unique<QueryList>(QueryList{&query, {}});
    for (Component* c : all_)
        if (c->Matches(query)) list->items.push_back(c);
    queries_.push_back(std::move(list));
    return queries_.back()->items;
}

void Scene::Register(Component& c) {
    ++changeStamp_;
    all_.push_back(&c);
    for (const auto& l : queries_)
        if (c.Matches(*l->query)) l->items.push_back(&c);
    if (c.type_->hasUpdate) InsertInOrder(updates_, c);
    if (c.type_->hasFixedUpdate) InsertInOrder(fixedUpdates_, c);
    if (c.type_->hasGui) InsertInOrder(guis_, c);
}

void Scene::OnComponentAdded(Component& c) {
    Register(c);
    if (c.gameObject_->activeInHierarchy_ && c.gameObject_->live_ && !c.awoken_) {
        Awake(c);
        if (c.enabled_) Enable(c);
    }
}

// --- activation ---------------------------------------------------------------------------------

void Scene::Awake(Component& c) {
    // Set before the callback, so that code in Awake that reactivates the object doesn't wake the
    // component again.
    c.awoken_ = true;
    Guard(c, "Awake", [&] { c.Awake(); });
}

void Scene::Enable(Component& c) {
    // enableNotified_ pairs the callbacks: a second Enable without a Disable in between does
    // nothing.
    if (c.enableNotified_) return;
    c.enableNotified_ = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    // Toggling before Start can queue the component more than once; RunPendingStarts skips the
    // repeats through started_.
    if (!c.started_) QueueStart(c);
}

void Scene::Disable(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Scene::QueueStart(Component& c) {
    pendingStart_.push_back(&c);
}

void Scene::OnComponentEnabled(Component& c, bool enabled) {
    ++changeStamp_;
    // On an inactive object nothing runs now; RefreshActive reads enabled_ when the object becomes
    // active.
    if (!c.gameObject_->live_ || !c.gameObject_->activeInHierarchy_) return;
    if (!enabled) {
        Disable(c);
        return;
    }
    if (!c.awoken_) Awake(c);
    Enable(c);
}

void Scene::RefreshActive(GameObject& o) {
    ++changeStamp_;
    const Transform* p = o.transform().Parent();
    const bool now = o.live_ && o.activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    // With no change here the subtree is left alone, as the children's states depend on this one
    // and on their own activeSelf_.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (now) {
            if (!c.awoken_) Awake(c);
            if (c.enabled_ && o.activeInHierarchy_) Enable(c);
        } else {
            Disable(c);
            // Deactivating an object ends its components' routines, while disabling a component
            // leaves them running.
            routines_.StopAll(c);
        }
    }
    // By index: a callback above may add or remove children, and a copy would allocate per activation.
    for (std::size_t i = 0; i < o.transform().Children().size(); ++i)
        RefreshActive(o.transform().Children()[i]->gameObject());
}

// --- per-frame steps ------------------------------------------------------------------------------

void Scene::RunPendingStarts() {
    for (int round = 0; round < kMaxRounds && !pendingStart_.empty(); ++round) {
        std::vector<Component*> batch;
        // Swapped out because a Start may queue more components; those run in the next round of
        // this call, or in a later call once 64 rounds are used up.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // A component skipped as inactive or disabled isn't lost: Disable has cleared
            // enableNotified_, so its next Enable queues it again.
            if (c->started_ || c->doomed_ || !c->IsActiveAndEnabled()) continue;
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

template <class Step>
static void Dispatch(Scene& scene, const std::vector<Component*>& list, std::string_view name, Step step) {
    // Indexes survive a reallocation when a callback adds a component, and the count taken first
    // keeps the loop finite.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Tested right before the call, so a component switched off by an earlier callback in this
        // pass is skipped.
        if (c->Started() && c->Enabled() && c->gameObject().ActiveInHierarchy())
            scene.Guard(*c, name, [&] { step(*c); });
    }
}

void Scene::FixedUpdate() {
    Dispatch(*this, fixedUpdates_, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}
void Scene::Update() {
    Dispatch(*this, updates_, "Update", [](Component& c) { c.Update(); });
}
void Scene::OnGui() {
    Dispatch(*this, guis_, "OnGUI", [](Component& c) { c.OnGUI(); });
}

void Scene::ResumeRoutines() {
    routines_.ResumeDue(services_.clock.Time(), services_.clock.FrameCount());
}

// --- destruction ----------------------------------------------------------------------------------

void Scene::MarkDestroyRequested(GameObject& o) {
    // Flagging the subtree makes a later Destroy on a child a no-op, since the parent's request
    // covers it.
    o.destroyRequested_ = true;
    for (Transform* child : o.transform().Children()) MarkDestroyRequested(child->gameObject());
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    ++changeStamp_;
    MarkDestroyRequested(object);
    destroyObjects_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    ++changeStamp_;
    component.destroyRequested_ = true;
    destroyComponents_.emplace_back(&component);
}

void Scene::EndComponent(Component& c) {
    if (c.doomed_) return;
    // Set first so that a callback leading back here returns at once. OnDisable comes before
    // OnDestroy, and a component that never woke gets neither.
    c.doomed_ = true;
    anyDoomed_ = true;
    Disable(c);
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Comes last so that routines started in OnDisable or OnDestroy end too; their entries hold a
    // pointer to this component.
    routines_.StopAll(c);
}

void Scene::EndSubtree(GameObject& o) {
    o.doomed_ = true;
    o.activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o.components_.size(); ++i) EndComponent(*o.components_[i]);
    for (std::size_t i = 0; i < o.transform().Children().size(); ++i)
        EndSubtree(o.transform().Children()[i]->gameObject());
}

void Scene::DestroyNow(GameObject& o) {
    if (o.doomed_) return;
    EndSubtree(o);
    // Detaches just the top of the subtree, so a surviving parent keeps no pointer to memory that
    // Compact frees; the descendants go together with it.
    if (Transform* p = o.transform().Parent()) std::erase(p->children_, &o.transform());
    o.transform().parent_ = nullptr;
    // Needed for a subtree without components, where EndComponent doesn't set the flag and Compact
    // would return early.
    anyDoomed_ = true;
}

void Scene::ProcessDestroyQueue() {
    for (int round = 0; round < kMaxRounds && (!destroyObjects_.empty() || !destroyComponents_.empty());
         ++round) {
        // Requests made by callbacks land in the emptied queues and are handled in the next round.
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyObjects_);
        for (const auto& r : comps)
            if (Component* c = r.get()) {
                EndComponent(*c);
                trimmed_.push_back(c->gameObject_);
            }
        for (const auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(*o);
    }
    Compact();
}

void Scene::Compact() {
    if (!anyDoomed_) return;
    anyDoomed_ = false;
    ++changeStamp_;
    const auto doomed = [](const Component* c) { return c->doomed_; };
    // Raw pointers leave the lists before the components are freed, because the predicate reads
    // doomed_ through them.
    std::erase_if(all_, doomed);
    std::erase_if(updates_, doomed);
    std::erase_if(fixedUpdates_, doomed);
    std::erase_if(guis_, doomed);
    for (const auto& l : queries_) std::erase_if(l->items, doomed);
    std::erase_if(pendingStart_, doomed);
    // Only objects that lost components of their own keep living with fewer; the others go whole.
    for (GameObject* o : trimmed_)
        if (!o->doomed_)
            std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->doomed_; });
    trimmed_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->doomed_; });
}

void Scene::Unload() {
    if (unloading_) return;
    unloading_ = true;
    for (GameObject* r : Roots()) DestroyNow(*r);
    // Roots() skips objects that aren't live, so this pass ends the parentless ones it left out.
    for (auto& o : objects_)
        if (!o->doomed_ && !o->transform().Parent()) DestroyNow(*o);
    Compact();
    destroyObjects_.clear();
    destroyComponents_.clear();
    pendingStart_.clear();
}

// --- templates ------------------------------------------------------------------------------------

GameObject& Scene::Instantiate(const Prefab& prefab) {
    std::vector<GameObject*> roots = Build({&prefab.root}, prefab.file, nullptr);
    // Awake and OnEnable run inside this call; Start waits for RunPendingStarts.
    GoLive(roots, false);
    return *roots.front();
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    std::vector<GameObject*> roots = Build({&prefab.root}, prefab.file, parent);
    GoLive(roots, false);
    return *roots.front();
}

GameObject& Scene::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    std::vector<GameObject*> roots = Build({&prefab.root}, prefab.file, parent);
    // Placed before GoLive so that Awake and OnEnable see the requested position and rotation.
    roots.front()->transform().SetPosition(position);
    roots.front()->transform().SetRotation(rotation);
    GoLive(roots, false);
    return *roots.front();
}

}  // namespace engine
