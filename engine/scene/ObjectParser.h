#pragma once
// Parses one object of a scene or template file (and its children) into an ObjectDesc.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Prefab.h"

namespace engine {

struct ProjectSettings;
class TypeRegistry;

class ObjectParser {
public:
    ObjectParser(const ProjectSettings& project, const TypeRegistry& types, std::string file)
        : project_(project), types_(types), file_(std::move(file)) {}

    // Throws SceneLoadError naming the file and the object path.
    ObjectDesc Parse(const nlohmann::json& j, const std::string& parentPath = "", int depth = 0);

private:
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const;
    void ReadTransform(ObjectDesc& d, const nlohmann::json& j, const std::string& path) const;
    ComponentDesc ReadComponent(const nlohmann::json& j, const std::string& path) const;

    const ProjectSettings& project_;
    const TypeRegistry& types_;
    std::string file_;
    int objectCount_ = 0;
};

}  // namespace engine
