#include "engine/physics/ProxyTable.h"

#include <algorithm>

#include "engine/physics/ObjectProxy.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

ProxyTable::ProxyTable(btDiscreteDynamicsWorld& world, std::function<void(btRigidBody&)> bodyGoing)
    : world_(world), bodyGoing_(std::move(bodyGoing)) {}

ProxyTable::~ProxyTable() {
    Clear();
}

void ProxyTable::Clear() {
    proxies_.clear();
    watches_.clear();
    index_.clear();
    changed_ = true;
}

ObjectProxy& ProxyTable::Of(GameObject& object) {
    if (ObjectProxy* p = Find(object)) return *p;
    index_.emplace(&object, proxies_.size());
    proxies_.push_back(std::make_unique<ObjectProxy>(world_, object, bodyGoing_));
    watches_.push_back(Watch{&object.transform(), 0, nullptr, 0, true});
    changed_ = true;
    return *proxies_.back();
}

ObjectProxy* ProxyTable::Find(const GameObject& object) {
    const auto it = index_.find(&object);
    return it == index_.end() ? nullptr : proxies_[it->second].get();
}

void ProxyTable::Flag(const GameObject& object) {
    const auto it = index_.find(&object);
    if (it == index_.end()) return;
    watches_[it->second].flagged = true;
    proxies_[it->second]->MarkDirty();
    changed_ = true;
}

void ProxyTable::ForgetIfEmpty(ObjectProxy& proxy) {
    if (!proxy.Empty()) return;
    const auto it = index_.find(&proxy.Object());
    const std::size_t i = it->second, last = proxies_.size() - 1;
    index_.erase(it);
    if (i != last) {
        std::swap(proxies_[i], proxies_[last]);
        std::swap(watches_[i], watches_[last]);
        index_[&proxies_[i]->Object()] = i;
    }
    proxies_.pop_back();
    watches_.pop_back();
    changed_ = true;
}

void ProxyTable::Remember(std::size_t i) {
    const ObjectProxy& p = *proxies_[i];
    Watch& w = watches_[i];
    w.version = p.SyncedVersion();
    const auto& meshes = p.WatchedMeshes();
    w.mesh = meshes.empty() ? nullptr : meshes.front().first;
    w.meshVersion = meshes.empty() ? 0 : meshes.front().second;
    w.flagged = meshes.size() > 1;  // more meshes than the watch holds: let the proxy look each time
}

bool ProxyTable::NothingMoved() const {
    if (changed_ || !scene_ || scene_->TransformStamp() != stamp_) return false;
    return std::all_of(meshes_.begin(), meshes_.end(),
                       [](const auto& m) { return m.first->Version() == m.second; });
}

void ProxyTable::NoteSynced() {
    scene_ = proxies_.empty() ? nullptr : &proxies_.front()->Object().scene();
    meshes_.clear();
    bodies_.clear();
    changed_ = false;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Watch& w = watches_[i];
        if (&proxies_[i]->Object().scene() != scene_) scene_ = nullptr;
        if (proxies_[i]->Body()) bodies_.push_back(i);
        // A proxy that looks at its meshes itself (more than one) keeps every sync a full one.
        if (w.flagged) changed_ = true;
        if (w.mesh &&
            std::find(meshes_.begin(), meshes_.end(), std::pair{w.mesh, w.meshVersion}) == meshes_.end())
            meshes_.emplace_back(w.mesh, w.meshVersion);
    }
    if (scene_) stamp_ = scene_->TransformStamp();
}

void ProxyTable::Sync() {
    if (NothingMoved()) return;
    const bool wasChanged = changed_;
    bool refreshed = false;
    // Bringing a proxy up to date never adds or drops one, so the array stays put during the loop.
    const Watch* const first = watches_.data();
    const Watch* const end = first + watches_.size();
    for (const Watch* w = first; w != end; ++w) {
        // The flag first: a flagged proxy's mesh may have been replaced and be gone.
        if (!w->flagged && w->transform->Version() == w->version &&
            (!w->mesh || w->mesh->Version() == w->meshVersion))
            continue;
        const auto i = static_cast<std::size_t>(w - first);
        ObjectProxy& p = *proxies_[i];
        if (p.Refresh()) p.Apply();
        Remember(i);
        refreshed = true;
    }
    // Nothing was flagged or refreshed: the proxies, their meshes and bodies are as the last full look
    // found them, and only the stamp moves on.
    if (!wasChanged && !refreshed) {
        if (scene_) stamp_ = scene_->TransformStamp();
        return;
    }
    NoteSynced();
}

// Only proxies with a rigid body move in a step; the sync before every step keeps their list.
void ProxyTable::WriteBack() {
    for (const std::size_t i : bodies_)
        if (proxies_[i]->WriteBack()) watches_[i].version = proxies_[i]->SyncedVersion();
}

}  // namespace engine
