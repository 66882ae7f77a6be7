#pragma once
// Reading scene-style data (event lists, references) while a scene runs, for assets such as animation
// clips and timelines whose actions name objects of whatever scene plays them. Object paths resolve in
// the running scene (active or not); a missing object throws FieldError.
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/LoadContext.h"

namespace engine {

class Scene;
class GameObject;

class RuntimeContext final : public LoadContext {
public:
    explicit RuntimeContext(Scene& scene) : scene_(scene) {}
    GameObject& ResolveObject(std::string_view path) override;
    AssetCache& Assets() override;
    std::shared_ptr<const Prefab> LoadTemplate(std::string_view file) override;
    const TypeRegistry& Types() const override;

private:
    Scene& scene_;
};

// Calls operation `call` with `args` (a JSON array) on `target`: on its first component of the type
// named `component`, or, when `component` is empty, on the first component whose type has that
// operation. Throws std::runtime_error when there is no such component or operation or the arguments
// do not fit.
void CallOnObject(GameObject& target, std::string_view component, std::string_view call,
                  const nlohmann::json& args);

}  // namespace engine
