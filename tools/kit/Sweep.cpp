/*
 * Builds closed cross-sections and turns them round the vertical axis into meshes. Sweep lays one
 * copy of the section's points at each angle step, joins neighbouring copies with two triangles
 * per section edge, and has Cap close the ends that the range asks for. The inner and outer radii
 * passed to Sweep only scale the texture's v; the shape comes from the section alone.
 */
#include "tools/kit/Sweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swirlkit::kit {

// Each corner appears twice, once with the normal of either face that meets there, so the edges
// shade hard. The order runs along the bottom, up the outer wall, back over the top and down the
// inner wall.
Section FlatSection(float inner, float outer, float thickness) {
    const float h = thickness * 0.5f;
    return {{inner, -h, {0, -1}}, {outer, -h, {0, -1}}, {outer, -h, {1, 0}}, {outer, h, {1, 0}},
            {outer, h, {0, 1}},   {inner, h, {0, 1}},   {inner, h, {-1, 0}}, {inner, -h, {-1, 0}}};
}

// An ellipse with half-axes a and b, starting at its lowest point: radii 0.55 and 1.55 with
// thickness 0.26 give a = 0.5, b = 0.13 and a first point at (1.05, -0.13). The last point repeats
// the first. Dividing by the half-axes makes the normals perpendicular to the ellipse, so neither
// may be zero, nor may steps.
Section RoundSection(float inner, float outer, float thickness, int steps) {
    const float mid = (inner + outer) * 0.5f, a = (outer - inner) * 0.5f, b = thickness * 0.5f;
    Section s;
    for (int i = 0; i <= steps; ++i) {
        const float t = -std::numbers::pi_v<float> * 0.5f + (2.0f * std::numbers::pi_v<float>) * static_cast<float>(i) / static_cast<float>(steps);
        s.push_back({mid + a * std::cos(t), b * std::sin(t), glm::normalize(glm::vec2(std::cos(t) / a, std::sin(t) / b))});
    }
    return s;
}

namespace {

glm::vec3 At(float radius, float height, float degrees) {
    const float a = glm::radians(degrees);
    return {radius * std::cos(a), height, radius * std::sin(a)};
}

glm::vec3 NormalAt(glm::vec2 n, float degrees) {
    const float a = glm::radians(degrees);
    return glm::normalize(glm::vec3(n.x * std::cos(a), n.y, n.x * std::sin(a)));
}

// The inner rim gets 0.01 and the outer rim 0.99, never the texture's very edge. The two radii
// must differ.
float RadialV(float r, float inner, float outer) { return std::clamp((r - inner) / (outer - inner), 0.01f, 0.99f); }

// A fan from the average of the section's points, so the section has to be one whose whole outline
// is visible from there, as the flat and round ones are. The vertices are new because they need
// the cap's flat normal, which points along the sweep for facing 1 and against it for -1. One u
// serves the whole cap.
void Cap(KitMesh& m, const Section& s, float degrees, float u, float inner, float outer, float facing) {
    const float a = glm::radians(degrees);
    const glm::vec3 n = glm::vec3(-std::sin(a), 0.0f, std::cos(a)) * facing;
    glm::vec2 mid(0.0f);
    for (const auto& p : s) mid += glm::vec2(p.radius, p.height);
    mid /= static_cast<float>(s.size());
    const auto centre = m.AddVertex(At(mid.x, mid.y, degrees), n, {u, RadialV(mid.x, inner, outer)});
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto& p = s[i];
        const auto& q = s[(i + 1) % s.size()];
        const auto a0 = m.AddVertex(At(p.radius, p.height, degrees), n, {u, RadialV(p.radius, inner, outer)});
        const auto a1 = m.AddVertex(At(q.radius, q.height, degrees), n, {u, RadialV(q.radius, inner, outer)});
        if (glm::length(m.positions[a0] - m.positions[a1]) > 1e-6f) m.AddTriangle(centre, a0, a1, n);
    }
}

}  // namespace

KitMesh Sweep(const Section& section, SweepRange range, float inner, float outer, int steps) {
    KitMesh m;
    // A 45 degree range at 6 steps per 30 degrees gives 9 bands of 5 degrees; a very narrow range
    // still gets one.
    const int n = std::max(1, static_cast<int>(std::ceil((range.to - range.from) / 30.0f * static_cast<float>(steps))));
    const float inset = 0.02f;  // degrees of texture kept clear of the range's ends
    // A sector from 30 to 60 degrees samples from 30.02 to 59.98. The range must span at least
    // 0.04 degrees, or the clamp's bounds would cross.
    auto u = [&](float deg) { return std::clamp(deg, range.from + inset, range.to - inset) / 360.0f; };
    const auto ring = static_cast<std::uint32_t>(section.size());
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= n; ++i) {
        const float deg = range.from + (range.to - range.from) * static_cast<float>(i) / static_cast<float>(n);
        for (const auto& p : section) m.AddVertex(At(p.radius, p.height, deg), NormalAt(p.normal, deg), {u(deg), RadialV(p.radius, inner, outer)});
    }
    for (int i = 0; i < n; ++i)
        for (std::uint32_t k = 0; k + 1 < ring + 1; ++k) {
            // The last point joins back to the first, which closes the section.
            const std::uint32_t k1 = (k + 1) % ring;
            const std::uint32_t a = base + static_cast<std::uint32_t>(i) * ring + k, b = base + static_cast<std::uint32_t>(i) * ring + k1;
            const std::uint32_t c = a + ring, d = b + ring;
            // The two copies of a hard corner lie at the same place, so the strip between them has
            // no area and is left out.
            if (glm::length(m.positions[a] - m.positions[b]) < 1e-6f || glm::length(m.positions[a] - m.positions[c]) < 1e-6f) continue;
            const glm::vec3 out = m.normals[a] + m.normals[b] + m.normals[c] + m.normals[d];
            m.AddTriangle(a, b, d, out);
            m.AddTriangle(a, d, c, out);
        }
    if (range.capFrom) Cap(m, section, range.from, u(range.from), inner, outer, -1.0f);
    if (range.capTo) Cap(m, section, range.to, u(range.to), inner, outer, 1.0f);
    return m;
}

}  // namespace swirlkit::kit
