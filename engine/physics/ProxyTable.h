#pragma once
// Every ObjectProxy of the world, and the cheap per-query check of which ones need a look: for each
// proxy, its object's Transform and the transform version it was last synced at, the mesh its colliders
// watch with the mesh version it was built from, and a flag for changes that were reported (settings,
// colliders or body added or removed). These sit side by side in one array, so that the check before
// every ray cast reads little more than one transform per object. When the scene's transform stamp has
// not moved since the last sync, nothing was flagged and no watched mesh was edited, even that loop is
// skipped: a frame's later ray casts cost no look at the objects at all.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class GameObject;
class Mesh;
class ObjectProxy;
class Scene;
class Transform;

class ProxyTable {
public:
    ProxyTable(btDiscreteDynamicsWorld& world, std::function<void(btRigidBody&)> bodyGoing);
    ~ProxyTable();

    // The proxy of an object, made when it has none.
    ObjectProxy& Of(GameObject& object);
    ObjectProxy* Find(const GameObject& object);
    // A change the next sync must look at (the proxy is marked dirty too).
    void Flag(const GameObject& object);
    // Drops the proxy when nothing of the object is left in it.
    void ForgetIfEmpty(ObjectProxy& proxy);
    void Clear();

    // Brings every proxy that moved or changed up to date with its object.
    void Sync();
    // After a simulation step: dynamic bodies write their poses back.
    void WriteBack();

private:
    struct Watch {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        bool flagged = true;
    };
    void Remember(std::size_t i);
    bool NothingMoved() const;
    void NoteSynced();

    btDiscreteDynamicsWorld& world_;
    std::function<void(btRigidBody&)> bodyGoing_;
    std::vector<std::unique_ptr<ObjectProxy>> proxies_;
    std::vector<Watch> watches_;  // watches_[i] belongs to proxies_[i]
    std::unordered_map<const GameObject*, std::size_t> index_;

    // What the last full sync saw, for NothingMoved: the one scene of every proxy (none when they span
    // several scenes or there are none), its transform stamp then, and each distinct watched mesh with
    // its version then. `changed_` is set by anything that makes the next sync look at every proxy.
    const Scene* scene_ = nullptr;
    std::uint64_t stamp_ = 0;
    std::vector<std::pair<const Mesh*, std::uint64_t>> meshes_;
    std::vector<std::size_t> bodies_;  // the proxies with a rigid body, as of the last full look
    bool changed_ = true;
};

}  // namespace engine
