#pragma once
// Writes a mesh as a binary glTF 2.0 file (.glb): one mesh of one triangle primitive with POSITION,
// NORMAL and TEXCOORD_0 under one node, stored lean (KHR_mesh_quantization):
//   POSITION    normalised signed 16-bit, the node's translation and scale map them back onto the mesh's
//               bounds (a step of 1/65534 of the extent along each axis)
//   NORMAL      normalised signed 16-bit, scaled by the node's scale (which glTF undoes on normals)
//   TEXCOORD_0  normalised unsigned 16-bit when every coordinate lies in 0..1, floats otherwise
//   indices     16-bit when the vertices fit, 32-bit otherwise
// Vertices that come out equal after rounding are stored once. glTF is right-handed with texture
// coordinates from the top-left corner, so the writer mirrors x, flips v and reverses the winding; the
// game's loader undoes exactly that.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

std::vector<std::uint8_t> EncodeGlb(const KitMesh& mesh, const std::string& name);

// The mesh of a .glb that EncodeGlb wrote, back in the game's space (for tests and checks).
// Throws std::runtime_error when the bytes are not such a file.
KitMesh DecodeGlb(const std::vector<std::uint8_t>& bytes);

// A .gltf (JSON text) of the first `triangles` triangles of a mesh that EncodeGlb wrote as `glb`, with
// no data of its own: its buffer is that .glb file itself, named `glbFile` beside it. The vertices the
// triangles use must come first, as they do when the triangles' parts were added first. Throws
// std::runtime_error when the mesh has fewer triangles.
std::string EncodeGltfPrefix(const std::vector<std::uint8_t>& glb, const std::string& glbFile,
                             std::size_t triangles, const std::string& name);
// The mesh of such a .gltf, given the .glb it reads.
KitMesh DecodeGltfPrefix(const std::string& gltf, const std::vector<std::uint8_t>& glb);

// The mesh as its file keeps it: rounded as EncodeGlb rounds, equal vertices merged, triangles in the
// same order. Checks of what the game will see run on this.
KitMesh AsStored(const KitMesh& mesh);

}  // namespace swirlkit::kit
