#pragma once
// Registers the rendering layer's component types: "Camera", "MeshFilter", "Renderer" (base of the two
// renderers), "MeshRenderer", "SpriteRenderer", "TextMesh" (world-space text), "Light", "ParticleBurst",
// "Animator", "TimelinePlayer".
namespace engine {
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
