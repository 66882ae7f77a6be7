/*
 * Owns the active scene and replaces it, either at once through LoadNow or later through pending_,
 * which ApplyPending consumes. There is one pending slot, so the last request before it is applied
 * wins. Requests check the name or index at the call; the file itself is read only when the
 * request is applied.
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/scene/LoadContext.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Services.h"

namespace engine {

SceneManager::SceneManager(Services& services) : services_(services) {}

SceneManager::~SceneManager() { UnloadActive(); }

static std::string SceneList(const ProjectSettings& p) {
    std::string list;
    for (std::size_t i = 0; i < p.scenes.size(); ++i) list += (i ? ", " : "") + std::to_string(i) + " " + p.scenes[i];
    return list;
}

void SceneManager::LoadScene(std::string_view name) {
    if (services_.project.SceneIndex(name) < 0)
        throw std::invalid_argument("no scene named '" + std::string(name) + "' in the build (" +
                                    SceneList(services_.project) + ")");
    pending_ = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& scenes = services_.project.scenes;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size()))
        throw std::invalid_argument("no scene of build index " + std::to_string(buildIndex) + " (" +
                                    SceneList(services_.project) + ")");
    pending_ = scenes[static_cast<std::size_t>(buildIndex)];
}

void SceneManager::ReloadActive() {
    if (activeName_.empty()) throw std::logic_error("no active scene to reload");
    pending_ = activeName_;
}

void SceneManager::ApplyPending() {
    if (!pending_) return;
    // The request is copied and cleared before loading, because creation and start steps of the
    // new scene may request another one, which must survive for the next call. It also means that
    // a failed load is not retried.
    const std::string name = *pending_;
    pending_.reset();
    try {
        LoadNow(name);
    } catch (const std::exception& e) {
        services_.log.Error("scene '" + name + "' cannot be loaded: " + e.what());
    }
}

void SceneManager::LoadNow(std::string_view name) { LoadNow(services_.loader.LoadScene(name)); }

void SceneManager::LoadNow(const SceneDesc& desc) {
    auto scene = std::make_unique<Scene>(desc.name, services_);
    std::vector<const ObjectDesc*> roots;
    for (const auto& r : desc.roots) roots.push_back(&r);
    // Everything that can fail on bad scene data happens here, while the old scene is still
    // active.
    const std::vector<GameObject*> built = scene->Build(roots, desc.file, nullptr);
    UnloadActive();
    // The new scene is installed before GoLive, so its first steps already see it through Active()
    // and ActiveName().
    active_ = std::move(scene);
    activeName_ = desc.name;
    active_->GoLive(built, true);
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    // Unload runs while active_ is still set, so ending components can still reach their scene
    // through Active().
    active_->Unload();
    active_.reset();
    activeName_.clear();
}

}  // namespace engine
