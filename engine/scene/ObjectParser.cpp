#include "engine/scene/ObjectParser.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Bounds the recursion in Parse, so that a deeply nested file ends in an error message and not in
// a stack overflow.
static constexpr int kMaxDepth = 64;
static constexpr int kMaxObjects = 100000;

void ObjectParser::Fail(const std::string& path, const std::string& what) const {
    throw SceneLoadError(file_ + ": object '" + path + "': " + what);
}

// Tested as a double because 1e39 is a valid JSON number but has no float value.
static bool IsFloat(const nlohmann::json& j) {
    return j.is_number() && std::abs(j.get<double>()) <= std::numeric_limits<float>::max();
}

// Reports failure through ok instead of throwing, because it knows neither the object path nor the
// key. The zero vector returned then is only a filler, and the caller must check ok.
static Vec3 ReadVec3(const nlohmann::json& j, bool& ok) {
    ok = j.is_array() && j.size() == 3 && IsFloat(j[0]) && IsFloat(j[1]) && IsFloat(j[2]);
    return ok ? Vec3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>()) : Vec3(0);
}

// Keys that are absent leave the ObjectDesc defaults in place.
void ObjectParser::ReadTransform(ObjectDesc& d, const nlohmann::json& j, const std::string& path) const {
    if (!j.is_object()) Fail(path, "\"transform\" must be an object");
    for (const auto& [key, value] : j.items()) {
        bool ok = false;
        if (key == "position")
            d.position = ReadVec3(value, ok);
        else if (key == "rotation")
            d.rotation = ReadVec3(value, ok);
        else if (key == "scale")
            d.scale = ReadVec3(value, ok);
        else
            Fail(path, "unknown transform key \"" + ShownName(key) + "\" (use position, rotation, scale)");
        if (!ok) Fail(path, "transform \"" + key + "\" must be [x, y, z], numbers within a float's range");
    }
}

ComponentDesc ObjectParser::ReadComponent(const nlohmann::json& j, const std::string& path) const {
    if (!j.is_object() || !j.contains("type") || !j.at("type").is_string())
        Fail(path, "every component needs a \"type\" string");
    ComponentDesc c;
    const std::string type = j.at("type").get<std::string>();
    c.type = types_.Find(type);
    if (!c.type) Fail(path, "unknown component type '" + ShownName(type) + "'");
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean())
                Fail(path, "component '" + type + "': \"enabled\" must be true or false");
            c.enabled = value.get<bool>();
        } else if (key == "fields") {
            if (!value.is_object()) Fail(path, "component '" + type + "': \"fields\" must be an object");
            for (const auto& [field, v] : value.items())
                if (!c.type->FindField(field))
                    Fail(path, "component '" + type + "', field '" + ShownName(field) +
                                   "': unknown field of " + type);
            c.fields = value;
        } else {
            Fail(path, "component '" + type + "': unknown key \"" + ShownName(key) + "\"");
        }
    }
    return c;
}

ObjectDesc ObjectParser::Parse(const nlohmann::json& j, const std::string& parentPath, int depth) {
    if (depth >= kMaxDepth)
        Fail(parentPath, "children nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (++objectCount_ > kMaxObjects)
        Fail(parentPath, "more than " + std::to_string(kMaxObjects) + " objects");
    if (!j.is_object() || !j.contains("name") || !j.at("name").is_string())
        Fail(parentPath.empty() ? "?" : parentPath + "/?", "every object needs a \"name\" string");
    ObjectDesc d;
    d.name = j.at("name").get<std::string>();
    const std::string path = parentPath.empty() ? d.name : parentPath + "/" + d.name;
    if (d.name.empty() || d.name.find('/') != std::string::npos)
        Fail(path, "an object name must be non-empty and hold no '/'");
    for (const auto& [key, value] : j.items()) {
        if (key == "name") continue;
        if (key == "tag") {
            if (!value.is_string() || !project_.HasTag(value.get<std::string>()))
                Fail(path, "\"tag\" must be a tag listed in project.json");
            d.tag = value.get<std::string>();
        } else if (key == "layer") {
            const int layer = value.is_string()           ? project_.LayerByName(value.get<std::string>())
                              : value.is_number_integer() ? value.get<int>()
                                                          : -1;
            if (layer < 0 || layer > 31)
                Fail(path, "\"layer\" must be a layer name of project.json or 0..31");
            d.layer = layer;
        } else if (key == "active") {
            if (!value.is_boolean()) Fail(path, "\"active\" must be true or false");
            d.active = value.get<bool>();
        } else if (key == "transform") {
            ReadTransform(d, value, path);
        } else if (key == "components") {
            if (!value.is_array()) Fail(path, "\"components\" must be an array");
            for (const auto& c : value) d.components.push_back(ReadComponent(c, path));
        } else if (key == "children") {
            if (!value.is_array()) Fail(path, "\"children\" must be an array");
            for (const auto& c : value) d.children.push_back(Parse(c, path, depth + 1));
        } else {
            Fail(path, "unknown key \"" + ShownName(key) + "\"");
        }
    }
    return d;
}

}  // namespace engine
