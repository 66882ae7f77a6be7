#pragma once
// The build's settings from content/project.json: the scene list in build-index order, tags, layer
// names and numbers, the physics step and the target frame rate.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ProjectSettings {
    std::vector<std::string> scenes;     // build index -> scene name (file content/scenes/<name>.json)
    std::vector<std::string> tags;       // every tag a scene may use
    std::array<std::string, 32> layers;  // layer number -> name; "" for unnamed
    float physicsStep = 0.02f;           // seconds, kMinPhysicsStep..1
    int frameRate = 60;                  // target frames per second, 0 (no limit)..1000

    static constexpr double kMinPhysicsStep = 0.001;  // seconds

    // Built-in tags and layers only ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5).
    static ProjectSettings Defaults();
    // Reads project.json (a regular file of at most 1 MiB); throws std::runtime_error naming the file and
    // the problem, also for values past their limits.
    static ProjectSettings Load(const std::filesystem::path& file);

    int LayerByName(std::string_view name) const;  // -1 when unknown
    int SceneIndex(std::string_view name) const;   // -1 when unknown
    bool HasTag(std::string_view tag) const;
};

}  // namespace engine
