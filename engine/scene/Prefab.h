#pragma once
// Parsed scene and template files: object descriptions that the loader turns into live objects.
// Component field values stay JSON here; they are read into the components when objects are built.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"

namespace engine {

struct TypeInfo;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    JsonValue fields = JsonValue::Object();  // field name to its value as the file gives it
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler angles, degrees
    Vec3 scale{1, 1, 1};
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
};

// A template: one object tree, instantiated at run time.
struct Prefab {
    std::string file;  // relative to the content root, e.g. "templates/HitEffect.json"
    ObjectDesc root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> roots;
};

}  // namespace engine
