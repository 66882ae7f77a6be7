#pragma once
// The soft toys' content: for every toy of the catalogue its model, textures, order picture, workbench
// template and ball skin, after proving that its order can be painted.
//
// Files, for a toy named "bear" (title "Teddy Bear", template name "Bear"):
//   assets/toys/bear.glb                 the mesh (normals, texture coordinates): every part
//   assets/toys/bear_touch.gltf          what the painter's ray meets: the same less the fixed parts
//                                        (eyes, nose), so that no stroke paints them; those are the
//                                        mesh's last triangles, so this file holds no data of its own
//                                        and reads the first triangles of bear.glb
//   assets/toys/bear_empty.png           the unpainted texture (the order's emptyTexture)
//   assets/toys/bear_full.png            the ordered look (the order's fullTexture)
//   assets/toys/bear_paint.png           the texture the workbench model wears and the painter writes
//                                        (same pixels as bear_empty.png, a separate asset so that painting
//                                        never touches the order's textures)
//   assets/toys/bear_order.png           the order's picture (sprite)
//   assets/toys/bear_silhouette.png      the same picture as one flat dark shape (the shop's crates)
//   assets/materials/toy_bear.json       the model's material
//   assets/materials/skin_bear.json      the skin's material (finished texture)
//   assets/skins/bear_icon.png           the skin's icon
//   assets/showcase/bear_turn.png        the toy turning, for the video cards: kTurnFrames squares of
//                                        kTurnSize pixels side by side, turned 360 / kTurnFrames degrees
//                                        further in each
//   templates/toys/Bear.json             the workbench model: root with first child "default" (mesh,
//                                        renderer, mesh collider on the touch mesh, tag "Paintable",
//                                        layer "Painable")
//   templates/skins/BearSkin.json        the ball skin: SkinModel, armature with bones, mesh
#include <string>
#include <vector>

#include "tools/kit/Catalogue.h"
#include "tools/kit/Output.h"
#include "tools/kit/ToyModel.h"

namespace swirlkit::kit {

struct ToyPaths {
    std::string mesh, touchMesh, emptyTexture, fullTexture, paintTexture, sprite, silhouette, material,
        skinMaterial, skinIcon, turntable;
    std::string model, skin;   // templates
    std::string templateName;  // "Bear"
};

ToyPaths PathsOf(const ToyDef& toy);

constexpr int kTurnFrames = 24;
constexpr int kTurnSize = 160;  // pixels

// The checked model and textures of one toy; throws std::runtime_error naming the toy and the texels
// that cannot be painted, or the toy when its unpainted texture already grades as a passing match.
struct BuiltToy {
    ToyModel model;
    ToyTextures textures;
};
BuiltToy BuildCheckedToy(const ToyDef& toy, const Catalogue& catalogue);

// The whole-number percentage of texels two textures share (the workshop's grading), and the grade from
// which an order pays its scaled price rather than the consolation.
int MatchPercent(const Image& a, const Image& b);
constexpr int kPassingMatch = 20;

// Builds and writes every toy (several at once); reports every toy that fails in one exception.
std::vector<BuiltToy> WriteToys(const Catalogue& catalogue, Output& out);

}  // namespace swirlkit::kit
