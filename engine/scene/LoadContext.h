#pragma once
// What a field needs while it is being loaded from a scene or template file: references resolved in
// the objects being created, assets and templates. Failures throw FieldError; the loader adds the file,
// the object path and the field name to the message.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class AssetCache;
class TypeRegistry;
struct Prefab;

// One field's value is wrong; the loader turns it into a SceneLoadError that names the place.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scene or template file cannot be loaded. The message names the file, the object path and the field.
class SceneLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The object at a path of names from the root ("Workbench/ModelPosition"); throws FieldError.
    virtual GameObject& ResolveObject(std::string_view path) = 0;
    virtual AssetCache& Assets() = 0;
    // A template file relative to the content root ("templates/HitEffect.json"); throws FieldError.
    virtual std::shared_ptr<const Prefab> LoadTemplate(std::string_view file) = 0;
    virtual const TypeRegistry& Types() const = 0;
};

}  // namespace engine
