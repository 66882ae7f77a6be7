#pragma once
// A small software renderer for pictures of models (order pictures, skin icons, previews): perspective
// camera, depth buffer, nearest texture sampling, one soft light, supersampled edges, transparent
// background. Deterministic: the same inputs give the same pixels.
#include "tools/kit/Image.h"
#include "tools/kit/KitMesh.h"

namespace swirlkit::kit {

struct View {
    glm::vec3 eye{0.0f, 0.5f, -3.0f};
    glm::vec3 target{0.0f, 0.5f, 0.0f};
    float fieldOfView = 30.0f;  // vertical, degrees
};

// The view that frames `mesh` from the front (toys face -z), turned `turn` degrees about the vertical
// axis and raised `tilt` degrees, so that the whole mesh fills most of a square picture.
View FrontView(const KitMesh& mesh, float turn, float tilt);

// Draws `mesh` textured with `texture` onto `canvas` (same view for every call, so several meshes can
// share one picture through `depth`, which must hold canvas width x height x 9 floats or be empty).
void DrawMesh(Image& canvas, std::vector<float>& depth, const KitMesh& mesh, const Image& texture, const View& view);

// Shrinks a picture drawn at three times the wanted size, averaging 3 x 3 blocks, and rings the shape
// with a soft dark outline.
Image Downsample3(const Image& big, bool outline);

// DrawMesh at three times `size`, then Downsample3 with an outline.
Image RenderPicture(const KitMesh& mesh, const Image& texture, const View& view, int size);

}  // namespace swirlkit::kit
