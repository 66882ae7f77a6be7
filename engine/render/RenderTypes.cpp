#include "engine/render/RenderTypes.h"

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TimelinePlayer.h"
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
    Add<Renderer>(registry, "Renderer");
    Add<MeshRenderer>(registry, "MeshRenderer");
    Add<SpriteRenderer>(registry, "SpriteRenderer");
    Add<TextMesh>(registry, "TextMesh");
    Add<Light>(registry, "Light");
    Add<ParticleBurst>(registry, "ParticleBurst");
    Add<Animator>(registry, "Animator");
    Add<TimelinePlayer>(registry, "TimelinePlayer");
}

}  // namespace engine
