#pragma once
// Meshes with known texture coordinates, made in code.
#include <memory>

#include "engine/render/Mesh.h"

namespace physics_test {

// A 2 x 2 square in the object's xy-plane around its origin; uv = ((x + 1) / 2, (y + 1) / 2).
// Triangles (0, 1, 2) and (0, 2, 3) share the diagonal from (-1, -1) to (1, 1).
std::shared_ptr<engine::Mesh> Quad();

// A unit cube around the origin whose six faces sit side by side in the texture: face f covers
// u in [f / 6, (f + 1) / 6] and all of v. CubeUv gives the expected uv of a point on a face.
std::shared_ptr<engine::Mesh> AtlasCube();
engine::Vec2 CubeUv(int face, const engine::Vec3& point);
// Face f's outward normal: +x, -x, +y, -y, +z, -z.
engine::Vec3 CubeNormal(int face);

// A torus around the y axis (radius 1, tube radius 0.3) with `around` x `tube` quads.
std::shared_ptr<engine::Mesh> Torus(int around, int tube);

}  // namespace physics_test
