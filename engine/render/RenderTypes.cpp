/*
 * Enters the rendering components in the type registry under fixed names. Renderer goes in ahead
 * of MeshRenderer, whose Describe names it as its base.
 */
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

// The names are literals, not derived from the classes: renaming a class leaves its registered
// name as it was, and a new component type needs its own line here.
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.RegisterDescribed<Camera>("Camera");
    registry.RegisterDescribed<MeshFilter>("MeshFilter");
    registry.RegisterDescribed<Renderer>("Renderer");
    registry.RegisterDescribed<MeshRenderer>("MeshRenderer");
    registry.RegisterDescribed<SpriteRenderer>("SpriteRenderer");
    registry.RegisterDescribed<TextMesh>("TextMesh");
    registry.RegisterDescribed<Light>("Light");
    registry.RegisterDescribed<ParticleBurst>("ParticleBurst");
    registry.RegisterDescribed<Animator>("Animator");
    registry.RegisterDescribed<TimelinePlayer>("TimelinePlayer");
}

}  // namespace engine
