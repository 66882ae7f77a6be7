#include "engine/scene/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace engine {

ProjectSettings ProjectSettings::Defaults() {
    ProjectSettings p;
    p.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    p.layers[0] = "Default";
    p.layers[1] = "TransparentFX";
    p.layers[2] = "Ignore Raycast";
    p.layers[4] = "Water";
    p.layers[5] = "UI";
    return p;
}

static void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

static void ReadLayers(ProjectSettings& p, const nlohmann::json& layers, const std::filesystem::path& file) {
    if (!layers.is_object()) Fail(file, "\"layers\" must map layer names to numbers 0..31");
    for (const auto& [name, number] : layers.items()) {
        if (!number.is_number_integer() || number.get<int>() < 0 || number.get<int>() > 31)
            Fail(file, "layer \"" + name + "\" needs a number 0..31");
        p.layers[static_cast<std::size_t>(number.get<int>())] = name;
    }
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Fail(file, "cannot be read (is the content folder in place?)");
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        Fail(file, std::string("is not valid JSON: ") + e.what());
    }
    ProjectSettings p = Defaults();
    try {
        p.scenes = j.at("scenes").get<std::vector<std::string>>();
        for (const auto& t : j.value("tags", std::vector<std::string>{}))
            if (!p.HasTag(t)) p.tags.push_back(t);
        if (j.contains("layers")) ReadLayers(p, j.at("layers"), file);
        p.physicsStep = j.value("physicsStep", p.physicsStep);
        p.frameRate = j.value("frameRate", p.frameRate);
    } catch (const nlohmann::json::exception& e) {
        Fail(file, std::string("has a wrong field: ") + e.what());
    }
    if (p.scenes.empty()) Fail(file, "lists no scenes");
    if (!(p.physicsStep > 0.0f && p.physicsStep <= 1.0f)) Fail(file, "\"physicsStep\" must be in (0, 1] seconds");
    return p;
}

int ProjectSettings::LayerByName(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::SceneIndex(std::string_view name) const {
    const auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

bool ProjectSettings::HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

}  // namespace engine
