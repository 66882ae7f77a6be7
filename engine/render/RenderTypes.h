#pragma once
// Registers the rendering layer's component types ("Camera", "MeshFilter", ...).
namespace engine {
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace engine
