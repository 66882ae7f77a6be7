#pragma once
// A host for tests: loads a scene from JSON text or a file, steps frames at a fixed frame time, injects
// pointer input and lets a test set the seed, the clock, the device language and the services.
//   TestHost host([](engine::TypeRegistry& r) { r.Register<MyComponent>("MyComponent"); });
//   host.LoadSceneJson(R"({"objects": [...]})");
//   host.Step(3);
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Host.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace engine::test {

struct TestHostOptions {
    HostSettings settings;                   // headless, seed 1 by default
    ProjectSettings project = DefaultProject();
    std::filesystem::path contentRoot;       // empty: a fresh temporary folder
    static ProjectSettings DefaultProject();  // scenes "Test", "Other"; layers Painable 9, Obstacle 10, 8 Rings
};

class TestHost {
public:
    using Registrar = std::function<void(TypeRegistry&)>;
    explicit TestHost(Registrar registrar = {}, TestHostOptions options = {});
    ~TestHost();

    Host& host() { return *host_; }
    Services& services() { return host_->services(); }
    Scene& scene();
    TypeRegistry& types() { return types_; }
    const std::filesystem::path& ContentRoot() const { return contentRoot_; }
    MemorySink& LogLines() { return *log_; }

    // Loads at once (creation and start steps run). Throws SceneLoadError.
    void LoadSceneJson(const std::string& json, const std::string& file = "scenes/Test.json");
    // Writes a file under the content root (for templates, scenes, assets).
    void WriteContent(const std::string& relativePath, const std::string& text);

    // Runs frames of `frameTime` seconds (default 1/60).
    void Step(int frames = 1, float frameTime = 1.0f / 60.0f);

    // Pointer input fed at the start of the next frame, as a window backend would.
    void Press(const Vec2& at);
    void Move(const Vec2& to);
    void Release();
    void Back();  // the back key (Esc)
    void Touches(std::vector<Vec2> points);

    GameObject& Object(const std::string& path);  // throws when missing
    template <class T>
    T& Get(const std::string& path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("'" + path + "' has no component of the asked type");
        return *c;
    }

private:
    TypeRegistry types_;
    std::filesystem::path contentRoot_;
    bool ownRoot_ = false;
    std::unique_ptr<Host> host_;
    MemorySink* log_ = nullptr;
    std::vector<std::function<void(Input&)>>* queued_ = nullptr;
};

}  // namespace engine::test
