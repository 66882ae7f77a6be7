#include "tools/kit/Reachability.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "tools/common/OrbitView.h"

namespace swirlkit::kit {

namespace {

// Moller-Trumbore; both faces count, as the game's mesh colliders hit both. Edges are widened by a hair
// so that a ray through a shared edge cannot slip between its two triangles.
bool HitTriangle(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, glm::vec3 c, float& t, float& u,
                 float& v) {
    const glm::vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const glm::vec3 s = o - a;
    constexpr float kEdge = 1e-5f;
    u = glm::dot(s, p) * inv;
    if (u < -kEdge || u > 1.0f + kEdge) return false;
    const glm::vec3 q = glm::cross(s, e1);
    v = glm::dot(d, q) * inv;
    if (v < -kEdge || u + v > 1.0f + kEdge) return false;
    t = glm::dot(e2, q) * inv;
    return t > 1e-5f;
}

constexpr glm::vec3 kSampleWeights[] = {
    {1.0f / 3, 1.0f / 3, 1.0f / 3}, {0.6f, 0.2f, 0.2f}, {0.2f, 0.6f, 0.2f}, {0.2f, 0.2f, 0.6f}};

struct Sample {
    glm::vec3 point, normal;
};

// Up to `most` points inside the texel's triangles: every centroid, largest triangles first, then points
// nearer the corners.
std::vector<Sample> SamplesOf(const KitMesh& mesh, const std::vector<int>& tris, std::size_t most) {
    std::vector<std::pair<float, int>> bySize;
    for (int t : tris) {
        const auto* i = &mesh.indices[static_cast<std::size_t>(t) * 3];
        const auto &a = mesh.positions[i[0]], &b = mesh.positions[i[1]], &c = mesh.positions[i[2]];
        bySize.push_back({-glm::length(glm::cross(b - a, c - a)), t});
    }
    std::stable_sort(bySize.begin(), bySize.end());
    std::vector<Sample> out;
    for (const auto& w : kSampleWeights)
        for (const auto& [size, t] : bySize) {
            if (size == 0.0f) continue;
            if (out.size() >= most) return out;
            const auto* i = &mesh.indices[static_cast<std::size_t>(t) * 3];
            const glm::vec3 p =
                w.x * mesh.positions[i[0]] + w.y * mesh.positions[i[1]] + w.z * mesh.positions[i[2]];
            const glm::vec3 n = glm::cross(mesh.positions[i[1]] - mesh.positions[i[0]],
                                           mesh.positions[i[2]] - mesh.positions[i[0]]);
            out.push_back({p, glm::normalize(n)});
        }
    return out;
}

bool Paints(const RayMesh& mesh, const orbit::CameraPlace& place, const Sample& s, int texel, int w, int h) {
    // Cheap tests come before the cast: the place must be in front of the surface, the point on
    // its screen, and the line clear of the bench.
    if (glm::dot(place.position - s.point, s.normal) <= 0.0f || !orbit::OnScreen(place, s.point) ||
        orbit::CrossesBench(place.position, s.point))
        return false;
    const RayHit hit = mesh.Cast(place.position, glm::normalize(s.point - place.position));
    // Compares texels, not triangles: a hit on another triangle that wears the same texel is just
    // as good.
    return hit.triangle >= 0 && PainterTexel(hit.uv, w, h) == texel;
}

// Tries each sample from its few best-facing places first, so that a texel whose first samples are
// hidden is not searched exhaustively before its easy ones are tried; then every facing place.
bool Reachable(const KitMesh& mesh, const RayMesh& rays, const std::vector<orbit::CameraPlace>& places,
               const std::vector<int>& tris, int texel, int w, int h) {
    const auto samples = SamplesOf(mesh, tris, tris.size() * 4);
    std::vector<std::vector<std::pair<float, std::size_t>>> orders;
    for (const auto& s : samples) {
        auto& order = orders.emplace_back();
        for (std::size_t k = 0; k < places.size(); ++k) {
            const float facing = -glm::dot(glm::normalize(places[k].position - s.point), s.normal);
            if (facing < 0.0f) order.push_back({facing, k});
        }
        std::stable_sort(order.begin(), order.end());
    }
    for (std::size_t from = 0, limit = 6; from < places.size(); from = limit, limit = places.size())
        for (std::size_t i = 0; i < samples.size(); ++i)
            for (std::size_t j = from; j < std::min(limit, orders[i].size()); ++j)
                if (Paints(rays, places[orders[i][j].second], samples[i], texel, w, h)) return true;
    return false;
}

}  // namespace

RayMesh::RayMesh(const KitMesh& mesh) : mesh_(mesh) {
    constexpr std::size_t kRun = 48;
    for (std::size_t first = 0; first < mesh.TriangleCount(); first += kRun) {
        const std::size_t count = std::min(kRun, mesh.TriangleCount() - first);
        glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (std::size_t k = first * 3; k < (first + count) * 3; ++k)
            lo = glm::min(lo, mesh.positions[mesh.indices[k]]),
            hi = glm::max(hi, mesh.positions[mesh.indices[k]]);
        runs_.push_back({(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f + 1e-4f, first, count});
    }
}

RayHit RayMesh::Cast(glm::vec3 origin, glm::vec3 direction) const {
    RayHit best;
    best.distance = std::numeric_limits<float>::max();
    for (const Run& run : runs_) {
        const glm::vec3 oc = run.center - origin;
        const float along = glm::dot(oc, direction);
        if (glm::dot(oc, oc) - along * along > run.radius * run.radius || along + run.radius < 0.0f ||
            along - run.radius > best.distance)
            continue;
        for (std::size_t t = run.first; t < run.first + run.count; ++t) {
            const auto* i = &mesh_.indices[t * 3];
            float d, u, v;
            if (!HitTriangle(origin, direction, mesh_.positions[i[0]], mesh_.positions[i[1]],
                             mesh_.positions[i[2]], d, u, v) ||
                d >= best.distance)
                continue;
            best = {d, (1.0f - u - v) * mesh_.uvs[i[0]] + u * mesh_.uvs[i[1]] + v * mesh_.uvs[i[2]],
                    static_cast<int>(t)};
        }
    }
    return best;
}

// In a 16 x 16 texture (0.5, 0.25) gives column 8, row 4, texel 72. A coordinate of exactly 1
// falls outside and gives -1, which matches no texel.
int PainterTexel(glm::vec2 uv, int width, int height) {
    const int x = static_cast<int>(uv.x * static_cast<float>(width));
    const int y = static_cast<int>(uv.y * static_cast<float>(height));
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    return y * width + x;
}

std::vector<Texel> UnreachableTexels(const KitMesh& mesh, const std::vector<int>& triangleTexel,
                                     const Image& empty, const Image& finished) {
    if (triangleTexel.size() < mesh.TriangleCount())
        throw std::invalid_argument("UnreachableTexels needs the texel of every triangle of the mesh");
    const int w = finished.Width(), h = finished.Height();
    std::vector<std::vector<int>> trisOf(static_cast<std::size_t>(w * h));
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t)
        trisOf[static_cast<std::size_t>(triangleTexel[t])].push_back(static_cast<int>(t));
    const auto places = orbit::SamplePlaces();
    const RayMesh rays(mesh);
    std::vector<Texel> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!(empty.At(x, y) == finished.At(x, y)) &&
                !Reachable(mesh, rays, places, trisOf[static_cast<std::size_t>(y * w + x)], y * w + x, w, h))
                out.push_back({x, y});
    return out;
}

std::string DescribeUnreachable(const std::string& toy, const std::vector<Texel>& texels) {
    if (texels.empty()) return {};
    std::string s = toy + ": texel" + (texels.size() > 1 ? "s " : " ");
    for (std::size_t i = 0; i < texels.size(); ++i)
        s += (i ? ", (" : "(") + std::to_string(texels[i].x) + ", " + std::to_string(texels[i].y) + ")";
    return s +
           " cannot be painted from any place of the orbit camera; give them a visible patch or the "
           "unpainted colour";
}

}  // namespace swirlkit::kit
