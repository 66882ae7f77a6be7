#pragma once
// A soft toy's mesh and textures, made from its catalogue entry.
//
// Each part becomes a grid over its uncovered latitudes and all longitudes, cut along texel borders: the
// triangles of one grid cell all map strictly inside one texel of the part's rectangle (the cell's
// coordinates are inset by kTexelInset of a texel), so the painter's rule (column = trunc(u x width),
// row = trunc(v x height)) and nearest sampling agree on every triangle. Latitudes that lie wholly inside
// other parts are left out, so that no texel is spent on a hidden surface and the rim of a cut part is
// always buried in a neighbour.
//
// The painter's ray meets `touch`, the parts that are not fixed; `mesh`, what shows, is `touch` followed
// by the fixed parts. Since every hit's texture coordinate lies in the texel of the triangle it hit, no
// stroke can reach a texel that only fixed parts wear.
#include <utility>
#include <vector>

#include "tools/kit/Catalogue.h"
#include "tools/kit/Image.h"
#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

inline constexpr float kTexelInset = 0.02f;

struct ToyModel {
    KitMesh mesh;                    // every part
    KitMesh touch;                   // the parts that are not fixed: the first triangles of `mesh`
    std::vector<int> triangleTexel;  // per triangle of `mesh`: row x width + column of the texel it wears
    std::vector<std::pair<float, float>> latitudes;  // per part: the latitudes it covers
    int textureWidth = 16, textureHeight = 16;       // texels
};

// Throws std::runtime_error naming the toy and part when a part is wholly inside the others.
ToyModel BuildToyModel(const ToyDef& toy, int textureWidth);

struct ToyTextures {
    Image empty;     // the unpainted toy: the unpainted tone, with the printed regions and the fixed parts
    Image finished;  // the ordered look: every region in its colour
};
// Texels no part wears carry the catalogue's background colour in both.

ToyTextures PaintToy(const ToyDef& toy, const Catalogue& catalogue);

}  // namespace swirlkit::kit
