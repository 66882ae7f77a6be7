#pragma once
// Reads scene files (content/scenes/<Name>.json) and template files (content/templates/*.json).
// Checks the shape of every object and the names of component types and fields at parse time; field
// values are checked when the objects are built. Templates are cached and checked once by building a
// throw-away copy, so that their errors show when they are loaded. Errors are SceneLoadError naming the
// file, the object path and the field.
// Limits against hostile files: 32 MiB per file, JSON nested 256 levels (kJsonDepthLimit), 64 levels of
// children, 100000 objects per file. A file must be a regular file: a FIFO in its place is refused, not
// waited on.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Prefab.h"

namespace engine {

class Services;

class SceneLoader {
public:
    explicit SceneLoader(Services& services) : services_(services) {}

    // The scene of that name, from content/scenes/<name>.json.
    SceneDesc LoadScene(std::string_view name);
    // A scene from JSON text; `file` names it in error messages.
    SceneDesc ParseScene(std::string_view text, const std::string& file);
    // A template by its path relative to the content root; cached.
    std::shared_ptr<const Prefab> LoadTemplate(std::string_view file);
    // A template from JSON text, checked but not cached (tests).
    std::shared_ptr<const Prefab> ParseTemplate(std::string_view text, const std::string& file);

private:
    nlohmann::json ParseJson(std::string_view text, const std::string& file) const;
    std::string ReadFile(const std::filesystem::path& path, const std::string& file) const;
    void CheckTemplate(const Prefab& prefab);

    Services& services_;
    std::map<std::string, std::shared_ptr<Prefab>, std::less<>> templates_;
};

}  // namespace engine
