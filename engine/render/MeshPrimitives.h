#pragma once
// Meshes made in code, centred on the origin, with normals and texture coordinates. The asset cache
// offers them as "builtin/Cube.mesh", "builtin/Quad.mesh" and "builtin/Sphere.mesh".
#include "engine/render/Mesh.h"

namespace engine {

Mesh MakeCube(float size = 1.0f);  // each face maps the whole texture
Mesh MakeQuad(float size = 1.0f);  // in the x-y plane, front toward -z
Mesh MakeSphere(float radius = 0.5f, int slices = 24, int stacks = 16);

}  // namespace engine
