#pragma once
// Meshes from glTF 2.0 files (.gltf with its buffers, or .glb). The mesh is the file's first mesh; each
// of its triangle primitives becomes a submesh, in order (other primitive modes are skipped). The
// transform of the first node that carries the mesh (with its parents') is applied to it, as quantized
// meshes need (KHR_mesh_quantization: their node scales and offsets the stored integers); other nodes
// are ignored: place the model with its object's transform. Attributes used: POSITION, NORMAL
// (recomputed when absent), TEXCOORD_0; each as floats or as signed or unsigned bytes or shorts
// (normalised or not, as the accessor says). Indices must name vertices of their primitive, and
// positions must be finite. External buffers are read from the file's folder or below it only.
// glTF is right-handed; the world here is left-handed, so x is mirrored (x -> -x for positions and
// normals) and the triangle winding reversed, and texture coordinates move from glTF's top-left origin
// to the bottom-left one (v -> 1 - v).
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

// Throws AssetError naming `name` when the file is unreadable or holds no triangles.
Mesh LoadGltfMesh(const std::filesystem::path& file, const std::string& name);

// The same from the file's bytes (`binary`: a .glb), external buffers looked up in `folder`.
Mesh ParseGltfMesh(std::string_view bytes, bool binary, const std::filesystem::path& folder,
                   const std::string& name);

}  // namespace engine
