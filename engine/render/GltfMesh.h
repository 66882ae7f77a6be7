#pragma once
// Meshes from glTF 2.0 files (.gltf with its buffers, or .glb). The mesh is the file's first mesh; each
// of its triangle primitives becomes a submesh, in order (other primitive modes are skipped). Node
// transforms are ignored: place the model with its object's transform. Attributes used: POSITION,
// NORMAL (recomputed when absent), TEXCOORD_0 (floats, or normalised unsigned bytes or shorts).
// glTF is right-handed; the world here is left-handed, so x is mirrored (x -> -x for positions and
// normals) and the triangle winding reversed, and texture coordinates move from glTF's top-left origin
// to the bottom-left one (v -> 1 - v).
#include <filesystem>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

// Throws AssetError naming `name` when the file is unreadable or holds no triangles.
Mesh LoadGltfMesh(const std::filesystem::path& file, const std::string& name);

}  // namespace engine
