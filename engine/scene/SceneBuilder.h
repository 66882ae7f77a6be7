#pragma once
// Turns object descriptions into detached objects with their fields set, resolving references among
// the objects being built. Nothing goes live here; on a failure every object made is thrown away.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {

class Scene;
struct ObjectDesc;

class SceneBuilder {
public:
    SceneBuilder(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    // Every object made, parents before children. Throws SceneLoadError naming file, object and field.
    std::vector<std::unique_ptr<GameObject>> Build(const std::vector<const ObjectDesc*>& roots, Transform* parent);
    bool IsRoot(const GameObject& o) const;

private:
    GameObject& Make(const ObjectDesc& desc, Transform* parent, std::vector<std::unique_ptr<GameObject>>& out);
    void ApplyFields(const std::vector<std::unique_ptr<GameObject>>& made);

    struct Pending {
        GameObject* object;
        const ObjectDesc* desc;
    };
    Scene& scene_;
    std::string file_;
    std::vector<GameObject*> roots_;
    std::vector<Pending> pending_;
};

}  // namespace engine
