/*
 * Builds a ProjectSettings value from a JSON project file. Load starts from the built-in tags and
 * layers and lays the file's values over them, so an omitted field keeps its default; the scene
 * list has no default and needs at least one entry. Errors from reading, parsing and converting
 * are turned into std::runtime_error on the way, so callers have one type to catch. The lookups
 * are linear searches over the loaded lists.
 */
#include "engine/scene/ProjectSettings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/FileRead.h"
#include "engine/core/JsonText.h"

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

static constexpr std::size_t kMaxProjectBytes = 1u << 20;

[[noreturn]] static void Fail(const std::filesystem::path& file, const std::string& what) {
    throw std::runtime_error(file.string() + ": " + what);
}

// A whole number within [lo, hi]; anything else (a fraction, a string, a number past the range) fails.
static int WholeNumber(const nlohmann::json& j, long lo, long hi, const std::filesystem::path& file,
                       const std::string& what) {
    // The range is tested on 64 bits, so 4294967301 is refused rather than narrowed to 5. An
    // unsigned number above the signed 64-bit range turns negative in the conversion and fails the
    // lower bound, which is 0 for both callers.
    if (!j.is_number_integer() || j.get<std::int64_t>() < lo || j.get<std::int64_t>() > hi) Fail(file, what);
    return static_cast<int>(j.get<std::int64_t>());
}

static void ReadLayers(ProjectSettings& p, const nlohmann::json& layers, const std::filesystem::path& file) {
    if (!layers.is_object()) Fail(file, "\"layers\" must map layer names to numbers 0..31");
    // {"Enemy": 8} fills slot 8, replacing a name already there. If two keys share a number, the
    // later one in sort order stays, because the JSON library iterates objects by sorted key.
    for (const auto& [name, number] : layers.items())
        p.layers[static_cast<std::size_t>(
            WholeNumber(number, 0, 31, file, "layer \"" + name + "\" needs a number 0..31"))] = name;
}

static nlohmann::json ReadProjectJson(const std::filesystem::path& file) {
    try {
        return ParseJsonText(ReadFileLimited(file, file.string(), kMaxProjectBytes), file.string());
    } catch (const FileReadError& e) {
        throw std::runtime_error(std::string(e.what()) + " (is the content folder in place?)");
    } catch (const JsonTextError& e) {
        throw std::runtime_error(e.what());
    }
}

static void ReadTiming(ProjectSettings& p, const nlohmann::json& j, const std::filesystem::path& file) {
    if (j.contains("physicsStep")) {
        const auto& step = j.at("physicsStep");
        // Below a millisecond a frame would run thousands of physics steps and the game would stall.
        if (!step.is_number() ||
            !(step.get<double>() >= ProjectSettings::kMinPhysicsStep && step.get<double>() <= 1.0))
            Fail(file, "\"physicsStep\" must be a number of seconds from 0.001 to 1, the limits");
        p.physicsStep = step.get<float>();
    }
    if (j.contains("frameRate"))
        p.frameRate =
            WholeNumber(j.at("frameRate"), 0, 1000, file,
                        "\"frameRate\" must be a whole number of frames a second, 0 (no limit) to 1000");
}

ProjectSettings ProjectSettings::Load(const std::filesystem::path& file) {
    const nlohmann::json j = ReadProjectJson(file);
    if (!j.is_object()) Fail(file, "must be a JSON object with \"scenes\", \"tags\", \"layers\"");
    ProjectSettings p = Defaults();
    try {
        p.scenes = j.at("scenes").get<std::vector<std::string>>();
        // Tags add to the built-in ones and repeats are dropped: ["Player", "Boss", "Boss"] adds
        // one tag.
        for (const auto& t : j.value("tags", std::vector<std::string>{}))
            if (!p.HasTag(t)) p.tags.push_back(t);
    } catch (const nlohmann::json::exception& e) {
        Fail(file, std::string("has a wrong field: ") + CutText(e.what(), 200));
    }
    // Outside the try block because these readers check the types themselves and report the field
    // by name.
    if (j.contains("layers")) ReadLayers(p, j.at("layers"), file);
    ReadTiming(p, j, file);
    if (p.scenes.empty()) Fail(file, "lists no scenes");
    return p;
}

int ProjectSettings::LayerByName(std::string_view name) const {
    // Unnamed slots are skipped so that an empty name gives -1; with the defaults it would
    // otherwise match slot 3.
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::SceneIndex(std::string_view name) const {
    const auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace engine
