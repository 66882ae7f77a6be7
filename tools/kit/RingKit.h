#pragma once
// The ball-drop tower's rings, from content/assets/rings.json: for every form and template a ring mesh
// (sectors of the form's cross-section, gaps left out), its repeating main texture (plain sectors near
// white, so the theme's tint shows; black sectors exactly opaque black, the deadly spots), a material, a
// ring template and its pieces.
//
// Files, for template k of form "Classic":
//   assets/rings/classic_k.glb, assets/rings/classic_k.png, assets/materials/ring_classic_k.json
//   assets/rings/classic_k_piece_s.glb     one per sector s that is not a gap
//   templates/rings/Classic_k.json          ring: MeshFilter, MeshRenderer, MeshCollider, Torus, layer
//                                           "Rings"; first child "Pieces", inactive, with one piece per
//                                           sector (TorusCell, renderer with material "RingPiece" or
//                                           "Black", box collider, rigid body)
#include <filesystem>
#include <string>
#include <vector>

#include "tools/kit/Image.h"
#include "tools/kit/Output.h"

namespace swirlkit::kit {

enum class SectorKind { Plain, Black, Gap };

struct RingForm {
    std::string name;
    bool round = false;
    float inner = 0.55f, outer = 1.55f, thickness = 0.26f;
    std::vector<std::vector<SectorKind>> templates;
};

// Throws std::runtime_error naming the file and the form when the data is wrong.
std::vector<RingForm> LoadRingForms(const std::filesystem::path& file);

inline constexpr int kSectorTexels = 16;  // texture columns per sector
inline constexpr int kRingTexelsAcross = 32;

// The main texture of a ring template: kSectorTexels columns per sector, kRingTexelsAcross rows.
Image RingTexture(const std::vector<SectorKind>& sectors);


// Writes every form's templates; returns, per form, the template paths in order.
std::vector<std::vector<std::string>> WriteRings(const std::vector<RingForm>& forms, Output& out);

}  // namespace swirlkit::kit
