#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

template <class T>
static void Add(TypeRegistry& r, const char* name) {
    auto b = r.Register<T>(name);
    T::Describe(b);
}

void RegisterRenderTypes(TypeRegistry& registry) {
    Add<Camera>(registry, "Camera");
    Add<MeshFilter>(registry, "MeshFilter");
}

}  // namespace engine
