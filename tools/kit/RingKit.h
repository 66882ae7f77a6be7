#pragma once
// The ball-drop tower's rings, from content/assets/rings.json: for every form and template a ring mesh
// (sectors of the form's cross-section, gaps left out), its repeating main texture (plain sectors near
// white, so the theme's tint shows; black sectors exactly opaque black, the deadly spots), a material, a
// ring template and its pieces.
//
// Files, for template k of form "Classic":
//   assets/rings/classic_k.glb, assets/rings/classic_k.png, assets/materials/ring_classic_k.json
//   assets/rings/classic_piece_N[_from][_to].glb
//                                           the piece of sector 0 of N, centred on its bounds, capped on
//                                           the side of a neighbouring gap ("from": before it, "to": after
//                                           it); forms of the same section share them (the first form's
//                                           name is the file's)
//   templates/rings/Classic_k.json          ring: MeshFilter, MeshRenderer, MeshCollider, Torus, layer
//                                           "Rings"; first child "Pieces", inactive, with one piece per
//                                           sector that is not a gap (sector 0's mesh turned to its
//                                           place; TorusCell, renderer with material "RingPiece" or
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
