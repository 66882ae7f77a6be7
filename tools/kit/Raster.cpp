/*
 * Turns a textured mesh into a picture, triangle by triangle, with a depth test at each pixel.
 * DrawMesh projects the vertices through a camera built from the View and passes triangles to
 * FillTriangle, which interpolates the corners and asks Shade for the colour. RenderPicture draws
 * at three times the size and lets Downsample3 smooth the edges. The depth vector belongs to the
 * caller and links successive DrawMesh calls on one canvas.
 */
#include "tools/kit/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace swirlkit::kit {

namespace {

// screen has a meaning only while front is true.
struct Projected {
    glm::vec3 screen;  // x, y in pixels (y up), z = view depth
    bool front = false;
};

struct Camera {
    glm::vec3 eye, forward, up, right;
    float focal;  // pixels
    float cx, cy;
};

Camera MakeCamera(const View& v, int w, int h) {
    Camera c;
    c.eye = v.eye;
    c.forward = glm::normalize(v.target - v.eye);
    // Needs a view direction that is not vertical: with forward parallel to (0, 1, 0) the cross
    // product is zero and cannot be normalised.
    c.right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), c.forward));
    c.up = glm::cross(c.forward, c.right);
    // Distance in pixels at which half the picture height spans half the field of view. For 480
    // pixels and 30 degrees it is 240 / tan(15), about 896.
    c.focal = static_cast<float>(h) * 0.5f / std::tan(glm::radians(v.fieldOfView) * 0.5f);
    c.cx = static_cast<float>(w) * 0.5f, c.cy = static_cast<float>(h) * 0.5f;
    return c;
}

Projected Project(const Camera& c, glm::vec3 p) {
    const glm::vec3 d = p - c.eye;
    const float z = glm::dot(d, c.forward);
    // Rejects points behind or almost at the eye, where the division by z would mirror or blow up
    // the result. DrawMesh then drops the whole triangle, as there is no clipping.
    if (z < 1e-3f) return {};
    return {{c.cx + glm::dot(d, c.right) * c.focal / z, c.cy + glm::dot(d, c.up) * c.focal / z, z}, true};
}

Rgba Shade(const Image& tex, glm::vec2 uv, glm::vec3 n) {
    // The clamp puts u = 1, which would give column Width, into the last column, and holds
    // coordinates outside 0..1 at the border.
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(tex.Width())), 0, tex.Width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(tex.Height())), 0, tex.Height() - 1);
    const Rgba t = tex.At(x, y);
    const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.8f, -0.6f));
    // Brightness runs from 0.5 in shadow to 1.05 facing the light, hence the cap at 255 below: 200
    // becomes 210, but 250 would reach 262. The normal may have any length except zero.
    const float k = 0.5f + 0.55f * std::max(0.0f, glm::dot(glm::normalize(n), light));
    auto ch = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255.0f, std::round(static_cast<float>(v) * k))); };
    return {ch(t.r), ch(t.g), ch(t.b), 255};
}

struct Corner {
    Projected p;
    glm::vec2 uv;
    glm::vec3 n;
};

void FillTriangle(Image& canvas, std::vector<float>& depth, const Corner (&c)[3], const Image& tex) {
    const float x0 = std::min({c[0].p.screen.x, c[1].p.screen.x, c[2].p.screen.x});
    const float x1 = std::max({c[0].p.screen.x, c[1].p.screen.x, c[2].p.screen.x});
    const float y0 = std::min({c[0].p.screen.y, c[1].p.screen.y, c[2].p.screen.y});
    const float y1 = std::max({c[0].p.screen.y, c[1].p.screen.y, c[2].p.screen.y});
    const glm::vec2 a(c[0].p.screen), b(c[1].p.screen), d(c[2].p.screen);
    // Twice the signed area. Its sign cancels in the divisions below, so both windings are drawn
    // and the depth test sorts front from back.
    const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
    if (std::abs(area) < 1e-9f) return;
    const int w = canvas.Width();
    for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(canvas.Height() - 1, static_cast<int>(y1)); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x <= std::min(w - 1, static_cast<int>(x1)); ++x) {
            const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float l1 = ((d.x - p.x) * (a.y - p.y) - (d.y - p.y) * (a.x - p.x)) / area;
            const float l2 = ((a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x)) / area;
            const float l0 = 1.0f - l1 - l2;
            // Weights of exactly zero count as inside, so a pixel centre on a shared edge is not
            // missed by both triangles.
            if (l0 < 0.0f || l1 < 0.0f || l2 < 0.0f) continue;
            // Perspective-correct weights.
            const float w0 = l0 / c[0].p.screen.z, w1 = l1 / c[1].p.screen.z, w2 = l2 / c[2].p.screen.z;
            // 1/z, unlike z, changes linearly across the screen. Halfway between depths 2 and 6
            // the weights are 0.25 and 0.083, so z is 3 and not 4, and the nearer corner gets 0.25
            // * 3 = 0.75 of the texture coordinate.
            const float z = 1.0f / (w0 + w1 + w2);
            float& zb = depth[static_cast<std::size_t>(y * w + x)];
            // At equal depth the pixel drawn first stays, so the order of triangles and meshes
            // decides ties.
            if (z >= zb) continue;
            zb = z;
            const glm::vec2 uv = (w0 * c[0].uv + w1 * c[1].uv + w2 * c[2].uv) * z;
            // The normal skips the factor z because Shade normalises it.
            canvas.Set(x, y, Shade(tex, uv, w0 * c[0].n + w1 * c[1].n + w2 * c[2].n));
        }
}

}  // namespace

View FrontView(const KitMesh& mesh, float turn, float tilt) {
    glm::vec3 lo, hi;
    mesh.Bounds(lo, hi);
    const glm::vec3 centre = (lo + hi) * 0.5f;
    // Half the diagonal of the bounding box, the radius of a sphere that holds the mesh from
    // whichever side it is seen.
    const float radius = glm::length(hi - lo) * 0.5f;
    const float a = glm::radians(turn), e = glm::radians(tilt);
    const glm::vec3 dir(std::sin(a) * std::cos(e), std::sin(e), -std::cos(a) * std::cos(e));
    View v;
    v.fieldOfView = 30.0f;
    v.target = centre;
    // Dividing by sin(15 degrees) would make that sphere just touch the view's edges; 0.92 moves
    // the eye a little closer, to about 3.55 radii. At turn 0 and tilt 0 the eye lies on the -z
    // side.
    v.eye = centre + dir * (radius * 0.92f / std::sin(glm::radians(v.fieldOfView) * 0.5f));
    return v;
}

void DrawMesh(Image& canvas, std::vector<float>& depth, const KitMesh& mesh, const Image& texture, const View& view) {
    // A depth vector that is not empty is used as it stands, one float per canvas pixel, so that
    // earlier meshes can hide parts of this one.
    if (depth.empty()) depth.assign(static_cast<std::size_t>(canvas.Width() * canvas.Height()), std::numeric_limits<float>::max());
    const Camera cam = MakeCamera(view, canvas.Width(), canvas.Height());
    std::vector<Projected> proj;
    for (const auto& p : mesh.positions) proj.push_back(Project(cam, p));
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const auto* i = &mesh.indices[t * 3];
        if (!proj[i[0]].front || !proj[i[1]].front || !proj[i[2]].front) continue;
        const Corner c[3] = {{proj[i[0]], mesh.uvs[i[0]], mesh.normals[i[0]]},
                             {proj[i[1]], mesh.uvs[i[1]], mesh.normals[i[1]]},
                             {proj[i[2]], mesh.uvs[i[2]], mesh.normals[i[2]]}};
        FillTriangle(canvas, depth, c, texture);
    }
}

Image Downsample3(const Image& big, bool outline) {
    const int w = big.Width() / 3, h = big.Height() / 3;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    const Rgba p = big.At(x * 3 + i, y * 3 + j);
                    // Colours are weighted by alpha so that clear pixels do not darken the edge.
                    // Three opaque pixels of red 200 and six clear ones give red 200 with alpha
                    // 765 / 9 = 85.
                    r += p.r * p.a, g += p.g * p.a, b += p.b * p.a, a += p.a;
                }
            if (a > 0)
                out.Set(x, y, {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a), static_cast<std::uint8_t>(b / a),
                               static_cast<std::uint8_t>(a / 9)});
        }
    if (!outline) return out;
    Image ringed(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Takes the strongest alpha within a disc two pixels wide (corners of the 5 x 5 block
            // are left out), which grows the silhouette by two pixels. The ring gets 85 percent of
            // it, 216 beside an opaque shape, and the picture is then blended on top.
            int most = 0;
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i)
                    if (x + i >= 0 && y + j >= 0 && x + i < w && y + j < h && i * i + j * j <= 5) most = std::max(most, static_cast<int>(out.At(x + i, y + j).a));
            ringed.Set(x, y, {46, 40, 52, static_cast<std::uint8_t>(most * 0.85f)});
            ringed.Blend(x, y, out.At(x, y), 1.0f);
        }
    return ringed;
}

Image RenderPicture(const KitMesh& mesh, const Image& texture, const View& view, int size) {
    Image big(size * 3, size * 3);
    std::vector<float> depth;
    DrawMesh(big, depth, mesh, texture, view);
    return Downsample3(big, true);
}

}  // namespace swirlkit::kit
