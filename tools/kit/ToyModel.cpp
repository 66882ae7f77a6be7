#include "tools/kit/ToyModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace swirlkit::kit {

namespace {

// Samples lie 7.5 degrees apart, so a narrower gap between covering parts can go unnoticed.
constexpr int kRingSamples = 48;

bool RingBuried(const ToyDef& toy, std::size_t self, float lat) {
    for (int k = 0; k < kRingSamples; ++k) {
        const glm::vec3 p = toy.parts[self].shape.Point(lat, 360.0f * static_cast<float>(k) / kRingSamples);
        bool inside = false;
        for (std::size_t o = 0; o < toy.parts.size() && !inside; ++o)
            inside = o != self && toy.parts[o].shape.Contains(p, 2e-3f);
        if (!inside) return false;
    }
    return true;
}

// The latitudes of a part that some ray from outside could see: from each pole, every ring that lies
// wholly inside other parts is dropped, up to the first ring that does not.
std::pair<float, float> ExposedLatitudes(const ToyDef& toy, std::size_t self) {
    // Latitudes given in the catalogue skip both the burial search and the width check below.
    if (toy.parts[self].latitudes) return *toy.parts[self].latitudes;
    float lo = -90.0f, hi = 90.0f;
    // Each step needs the next ring to be buried too, so the rim stays on a buried ring: with -90
    // to -60 buried and -59 not, lo ends at -60.
    if (RingBuried(toy, self, lo))
        while (lo < 90.0f && RingBuried(toy, self, lo + 1.0f)) lo += 1.0f;
    if (RingBuried(toy, self, hi))
        while (hi > lo && RingBuried(toy, self, hi - 1.0f)) hi -= 1.0f;
    if (hi - lo < 2.0f)
        throw std::runtime_error("toy \"" + toy.name + "\": part \"" + toy.parts[self].name +
                                 "\" lies wholly inside the others; move it out or remove it");
    return {lo, hi};
}

struct CellGrid {
    int lonSteps, latSteps;  // grid steps inside one texel
};

// Rounds up, so that a part gets at least 24 steps around and 12 from end to end: 5 columns give
// (24 + 4) / 5 = 5 steps each, 16 columns give 2. Width and height must be above zero.
CellGrid StepsFor(const TexelRect& r) {
    return {std::max(2, (24 + r.w - 1) / r.w), std::max(2, (12 + r.h - 1) / r.h)};
}

// One texel's patch of a part: a (lonSteps x latSteps) grid of quads.
void AddCell(ToyModel& model, const PartDef& part, std::pair<float, float> lats, int col, int row,
             CellGrid g) {
    const float width = static_cast<float>(model.textureWidth),
                height = static_cast<float>(model.textureHeight);
    const auto& r = part.rect;
    const float span = (1.0f - 2.0f * kTexelInset);
    std::vector<std::uint32_t> ids;
    for (int j = 0; j <= g.latSteps; ++j)
        for (int i = 0; i <= g.lonSteps; ++i) {
            const float fu = static_cast<float>(i) / g.lonSteps, fv = static_cast<float>(j) / g.latSteps;
            const float lon = 360.0f * (static_cast<float>(col) + fu) / static_cast<float>(r.w);
            const float lat = lats.first + (lats.second - lats.first) * (static_cast<float>(row) + fv) /
                                               static_cast<float>(r.h);
            const float srcLon = part.mirror ? 360.0f - lon : lon;
            const glm::vec2 uv((static_cast<float>(r.x + col) + kTexelInset + fu * span) / width,
                               (static_cast<float>(r.y + row) + kTexelInset + fv * span) / height);
            ids.push_back(
                model.mesh.AddVertex(part.shape.Point(lat, srcLon), part.shape.Normal(lat, srcLon), uv));
        }
    const int texel = (r.y + row) * model.textureWidth + (r.x + col);
    auto at = [&](int i, int j) { return ids[static_cast<std::size_t>(j * (g.lonSteps + 1) + i)]; };
    auto tri = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& p = model.mesh.positions;
        const glm::vec3 n = glm::cross(p[b] - p[a], p[c] - p[a]);
        if (glm::length(n) < 1e-10f) return;
        model.mesh.AddTriangle(a, b, c,
                               model.mesh.normals[a] + model.mesh.normals[b] + model.mesh.normals[c]);
        model.triangleTexel.push_back(texel);
    };
    for (int j = 0; j < g.latSteps; ++j)
        for (int i = 0; i < g.lonSteps; ++i) {
            tri(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            tri(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

}  // namespace

ToyModel BuildToyModel(const ToyDef& toy, int textureWidth) {
    ToyModel model;
    model.textureWidth = textureWidth;
    model.textureHeight = toy.textureHeight;
    for (std::size_t p = 0; p < toy.parts.size(); ++p) model.latitudes.push_back(ExposedLatitudes(toy, p));
    auto addParts = [&](bool fixed) {
        for (std::size_t p = 0; p < toy.parts.size(); ++p) {
            const auto& part = toy.parts[p];
            if (part.fixed != fixed) continue;
            const CellGrid g = StepsFor(part.rect);
            for (int row = 0; row < part.rect.h; ++row)
                for (int col = 0; col < part.rect.w; ++col)
                    AddCell(model, part, model.latitudes[p], col, row, g);
        }
    };
    addParts(false);
    model.touch = model.mesh;
    addParts(true);
    return model;
}

namespace {

// The region of every texel; empty where no part wears it. Marks on a part also mark its mirrored twin,
// whose columns run the other way round.
std::vector<std::string> RegionMap(const ToyDef& toy, int width) {
    std::vector<std::string> map(static_cast<std::size_t>(width * toy.textureHeight));
    auto put = [&](const TexelRect& r, int col, int row, const std::string& region) {
        map[static_cast<std::size_t>((r.y + row) * width + r.x + col)] = region;
    };
    for (const auto& p : toy.parts)
        for (int row = 0; row < p.rect.h; ++row)
            for (int col = 0; col < p.rect.w; ++col) put(p.rect, col, row, p.region);
    // Marks come after all parts because they overwrite the part's region; where marks overlap,
    // the later one wins.
    for (const auto& m : toy.marks)
        for (const auto& p : toy.parts) {
            if (p.name != m.part) continue;
            // Mark bounds are inclusive and clipped to the rectangle. On a mirrored part 8 columns
            // wide, column 1 becomes 6, which AddCell places at longitudes 90 to 45, the same
            // stretch of the shape that column 1 covers unmirrored.
            for (int row = std::max(0, m.row0); row <= std::min(p.rect.h - 1, m.row1); ++row)
                for (int col = std::max(0, m.col0); col <= std::min(p.rect.w - 1, m.col1); ++col)
                    put(p.rect, p.mirror ? p.rect.w - 1 - col : col, row, m.region);
        }
    return map;
}

void CheckRectsApart(const ToyDef& toy) {
    for (std::size_t a = 0; a < toy.parts.size(); ++a)
        for (std::size_t b = a + 1; b < toy.parts.size(); ++b) {
            const auto &p = toy.parts[a].rect, &q = toy.parts[b].rect;
            if (p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h)
                throw std::runtime_error("toy \"" + toy.name + "\": parts \"" + toy.parts[a].name +
                                         "\" and \"" + toy.parts[b].name +
                                         "\" share texels; give each its own rectangle");
        }
}

}  // namespace

ToyTextures PaintToy(const ToyDef& toy, const Catalogue& catalogue) {
    CheckRectsApart(toy);
    const int width = catalogue.textureWidth, height = toy.textureHeight;
    const Rgba background = catalogue.Color(catalogue.background);
    ToyTextures t{Image(width, height, background), Image(width, height, background)};
    const auto map = RegionMap(toy, width);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::string& region = map[static_cast<std::size_t>(y * width + x)];
            if (region.empty()) continue;
            const Rgba c = catalogue.Color(toy.colors.at(region));
            t.finished.Set(x, y, c);
            t.empty.Set(x, y, toy.printed.count(region) ? c : catalogue.unpainted);
        }
    // No stroke reaches a fixed part, so the order must not ask for anything but what it already wears.
    for (const auto& p : toy.parts)
        if (p.fixed)
            for (int y = p.rect.y; y < p.rect.y + p.rect.h; ++y)
                for (int x = p.rect.x; x < p.rect.x + p.rect.w; ++x) t.empty.Set(x, y, t.finished.At(x, y));
    return t;
}

}  // namespace swirlkit::kit
