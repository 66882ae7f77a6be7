#pragma once
// Writes a mesh as a binary glTF 2.0 file (.glb): one mesh of one triangle primitive with POSITION,
// NORMAL, TEXCOORD_0 and 32-bit indices, under one node. glTF is right-handed with texture coordinates
// from the top-left corner, so the writer mirrors x, flips v and reverses the winding; the game's loader
// undoes exactly that.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

std::vector<std::uint8_t> EncodeGlb(const KitMesh& mesh, const std::string& name);

// The mesh of a .glb that EncodeGlb wrote, back in the game's space (for tests and checks).
// Throws std::runtime_error when the bytes are not such a file.
KitMesh DecodeGlb(const std::vector<std::uint8_t>& bytes);

}  // namespace swirlkit::kit
