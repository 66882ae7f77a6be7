#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ObjectParser.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"

namespace engine {

std::string SceneLoader::ReadFile(const std::filesystem::path& path, const std::string& file) const {
    try {
        return ReadFileLimited(path, file, kMaxJsonAssetBytes);
    } catch (const FileReadError& e) {
        throw SceneLoadError(e.what());
    }
}

nlohmann::json SceneLoader::ParseJson(std::string_view text, const std::string& file) const {
    try {
        return ParseJsonText(text, file);
    } catch (const JsonTextError& e) {
        throw SceneLoadError(e.what());
    }
}

// Keys other than "name" and "objects" are refused, so a misspelt key shows as an error. A missing
// name stays empty here; LoadScene fills it in.
SceneDesc SceneLoader::ParseScene(std::string_view text, const std::string& file) {
    const nlohmann::json j = ParseJson(text, file);
    if (!j.is_object() || !j.contains("objects") || !j.at("objects").is_array())
        throw SceneLoadError(file + ": a scene file needs {\"name\": ..., \"objects\": [...]}");
    for (const auto& [key, value] : j.items())
        if (key != "name" && key != "objects")
            throw SceneLoadError(file + ": unknown key \"" + ShownName(key) + "\"");
    SceneDesc desc;
    desc.file = file;
    desc.name = j.value("name", std::string());
    ObjectParser parser(services_.project, services_.types, file);
    for (const auto& o : j.at("objects")) desc.roots.push_back(parser.Parse(o));
    return desc;
}

SceneDesc SceneLoader::LoadScene(std::string_view name) {
    const std::string file = "scenes/" + std::string(name) + ".json";
    std::filesystem::path path;
    try {
        path = services_.assets.Resolve(file);
    } catch (const AssetError& e) {
        throw SceneLoadError(e.what());
    }
    SceneDesc desc = ParseScene(ReadFile(path, file), file);
    // For the name "Lab", scenes/Lab.json without a name of its own becomes the scene "Lab".
    if (desc.name.empty()) desc.name = std::string(name);
    return desc;
}

// The scratch scene never goes live, so no component steps run; leaving the function discards it
// with its objects. Only the exception matters.
void SceneLoader::CheckTemplate(const Prefab& prefab) {
    Scene scratch("template check", services_);
    scratch.Build({&prefab.root}, prefab.file, nullptr);
}

std::shared_ptr<const Prefab> SceneLoader::ParseTemplate(std::string_view text, const std::string& file) {
    auto prefab = std::make_shared<Prefab>();
    prefab->file = file;
    prefab->root = ObjectParser(services_.project, services_.types, file).Parse(ParseJson(text, file));
    CheckTemplate(*prefab);
    return prefab;
}

std::shared_ptr<const Prefab> SceneLoader::LoadTemplate(std::string_view file) {
    // This may return a template whose check is still running: when A refers to B and B back to A,
    // B's check finds A here instead of loading it again without end.
    if (auto it = templates_.find(file); it != templates_.end()) return it->second;
    std::filesystem::path path;
    try {
        path = services_.assets.Resolve(file);
    } catch (const AssetError& e) {
        throw SceneLoadError(e.what());
    }
    const std::string name(file);
    auto prefab = std::make_shared<Prefab>();
    prefab->file = name;
    prefab->root =
        ObjectParser(services_.project, services_.types, name).Parse(ParseJson(ReadFile(path, name), name));
    templates_.emplace(name, prefab);  // before the check, so that templates may refer to each other
    try {
        CheckTemplate(*prefab);
    } catch (...) {
        // A template that failed its check must not be served from the cache; the next request
        // reads the file anew.
        templates_.erase(name);
        throw;
    }
    return prefab;
}

}  // namespace engine
