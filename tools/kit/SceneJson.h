#pragma once
// Building blocks of the game's scene and template files (see docs/host.md): objects, components,
// references to objects, components, assets and templates.
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace swirlkit::kit {

struct Place {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
};

nlohmann::json SceneObject(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                           nlohmann::json children = nlohmann::json::array(), const Place& place = {});
nlohmann::json ComponentOf(const std::string& type, nlohmann::json fields = nlohmann::json::object());
nlohmann::json AssetRef(const std::string& path);
nlohmann::json TemplateRef(const std::string& path);
nlohmann::json ObjectRef(const std::string& path);
nlohmann::json ComponentRef(const std::string& path, const std::string& component);
nlohmann::json Vec(glm::vec3 v);
// A colour as the game's fields take it, [r, g, b, a] in 0..1 from 8-bit channels.
nlohmann::json ColorJson(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);

}  // namespace swirlkit::kit
