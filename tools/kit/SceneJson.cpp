#include "tools/kit/SceneJson.h"

#include <cmath>

namespace swirlkit::kit {

// Four decimals are plenty for placements and keep the files readable.
static double Round(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4 + 0.0; }

nlohmann::json Vec(glm::vec3 v) { return {Round(v.x), Round(v.y), Round(v.z)}; }

// What a caller's brace list arrives as: {} is null, and {x} of one object is that object itself under clang
// but a list of one under gcc (the two read the list-initialisation rules differently). Scene files want
// lists, whichever compiler built the kit.
static nlohmann::json AsList(nlohmann::json items) {
    if (items.is_null()) return nlohmann::json::array();
    if (items.is_object()) return nlohmann::json::array({std::move(items)});
    return items;
}

nlohmann::json SceneObject(const std::string& name, nlohmann::json components, nlohmann::json children, const Place& place) {
    nlohmann::json o = {{"name", name}};
    if (place.position != glm::vec3(0.0f) || place.rotation != glm::vec3(0.0f) || place.scale != glm::vec3(1.0f))
        o["transform"] = {{"position", Vec(place.position)}, {"rotation", Vec(place.rotation)}, {"scale", Vec(place.scale)}};
    o["components"] = AsList(std::move(components));
    o["children"] = AsList(std::move(children));
    return o;
}

nlohmann::json ComponentOf(const std::string& type, nlohmann::json fields) {
    nlohmann::json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

nlohmann::json AssetRef(const std::string& path) { return {{"asset", path}}; }
nlohmann::json TemplateRef(const std::string& path) { return {{"template", path}}; }
nlohmann::json ObjectRef(const std::string& path) { return {{"ref", path}}; }
nlohmann::json ComponentRef(const std::string& path, const std::string& component) {
    return {{"ref", path}, {"component", component}};
}

nlohmann::json ColorJson(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}

}  // namespace swirlkit::kit
