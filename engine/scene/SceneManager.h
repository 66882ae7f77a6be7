#pragma once
// The active scene, scene changes and quitting. Requests take effect at the start of the next frame
// (after this frame has ended), never in the middle of a step.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Scene;
class Services;
struct SceneDesc;

class SceneManager {
public:
    explicit SceneManager(Services& services);
    ~SceneManager();

    Scene* Active() const { return active_.get(); }
    const std::string& ActiveName() const { return activeName_; }

    // Requests; an unknown name or index throws std::invalid_argument listing the build's scenes.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    void ReloadActive();
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Paused while the application is in the background (its window lost the focus): game time stands
    // still, nothing starts, steps or updates, sound is held, and the picture is only redrawn.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }

    // --- host ---
    bool HasPending() const { return pending_.has_value(); }
    // Applies a pending request; a scene that fails to load is logged and the current one stays.
    void ApplyPending();
    // Loads a scene at once: builds it, ends the current scene, then runs the creation and start steps.
    // Throws SceneLoadError and leaves the current scene untouched when the new one cannot be built.
    void LoadNow(std::string_view name);
    void LoadNow(const SceneDesc& desc);
    void UnloadActive();

private:
    Services& services_;
    std::unique_ptr<Scene> active_;
    std::string activeName_;
    std::optional<std::string> pending_;
    bool quitRequested_ = false;
    bool paused_ = false;
    int targetFrameRate_ = 60;
};

}  // namespace engine
