/*
 * Holds the springs of a mesh in blocks of eight lanes and steps them together. Reset lays out the
 * rest and world positions; Step then chooses one StepAll variant for the whole mesh, which
 * advances the blocks and leaves blended local positions in them, and finally copies those to the
 * caller's vector.
 */
#include "game/toybody/SoftbodyVertices.h"

#include <algorithm>

namespace {

// The top three rows of a 4x4 matrix as plain floats, times (x, y, z, 1) summed as glm's matrix
// product sums: (m0 x + m1 y) + (m2 z + m3).
struct Affine {
    float c[4][3];  // column, row
    explicit Affine(const engine::Mat4& m) {
        // The bottom row is dropped, which is right only for matrices whose bottom row is (0, 0,
        // 0, 1), where w stays 1.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 3; ++row) c[col][row] = m[col][row];
    }
    // The grouping matters because float addition is not associative: another order could change
    // the last bits of the result.
    float Row(int r, float x, float y, float z) const {
        return (c[0][r] * x + c[1][r] * y) + (c[2][r] * z + c[3][r]);
    }
};

}  // namespace

void SoftbodyVertices::Reset(const std::vector<engine::Vec3>& rest, const engine::Mat4& toWorld) {
    count_ = rest.size();
    // Rounds up to whole blocks: 17 vertices give (17 + 7) / 8 = 3. Block{} also zeroes velocity
    // and force, so a repeated Reset discards earlier motion.
    blocks_.assign((count_ + kLanes - 1) / kLanes, Block{});
    for (std::size_t i = 0; i < count_; ++i) {
        // Vertex 10, for example, lands in block 1, lane 2; At uses the same mapping.
        Block& b = blocks_[i / kLanes];
        const std::size_t j = i % kLanes;
        const engine::Vec3 p(toWorld * engine::Vec4(rest[i], 1.0f));
        for (int axis = 0; axis < 3; ++axis) {
            b.rest[axis][j] = rest[i][axis];
            b.position[axis][j] = p[axis];
        }
    }
}

SoftbodyVertex SoftbodyVertices::At(std::size_t i) const {
    const Block& b = blocks_[i / kLanes];
    const std::size_t j = i % kLanes;
    return {static_cast<int>(i),
            {b.position[0][j], b.position[1][j], b.position[2][j]},
            {b.velocity[0][j], b.velocity[1][j], b.velocity[2][j]},
            {b.force[0][j], b.force[1][j], b.force[2][j]}};
}

void SoftbodyVertices::Step(const engine::Mat4& toWorld, const engine::Mat4& toLocal,
                            const SpringStep& springs, float blend, std::vector<engine::Vec3>& shown) {
    if (springs.exactInverse)
        StepAll<true>(toWorld, toLocal, springs, blend);
    else
        StepAll<false>(toWorld, toLocal, springs, blend);
    shown.resize(count_);
    engine::Vec3* out = shown.data();
    for (std::size_t first = 0; first < count_; first += kLanes) {
        const Block& b = blocks_[first / kLanes];
        // With 17 vertices the last round has first = 16 and lanes = min(8, 1) = 1, which keeps
        // the idle lanes out of the output.
        const std::size_t lanes = std::min(kLanes, count_ - first);
        for (std::size_t j = 0; j < lanes; ++j) *out++ = {b.shown[0][j], b.shown[1][j], b.shown[2][j]};
    }
}

// Constants copied out first, and each block's lanes in a loop of its own, so that the compiler runs
// the lanes together.
template <bool kExact>
void SoftbodyVertices::StepAll(const engine::Mat4& toWorld, const engine::Mat4& toLocal,
                               const SpringStep& springs, float blend) {
    const SpringStep k = springs;
    const Affine w(toWorld), l(toLocal);
    const float keep = 1.0f - blend;
    for (Block& b : blocks_) {
        auto &p = b.position, &v = b.velocity, &f = b.force, &s = b.shown;
        const auto& r = b.rest;
        // Runs all eight lanes even in a partly filled block, so the loop length is fixed; idle
        // lanes are computed but not copied out.
        for (std::size_t j = 0; j < kLanes; ++j) {
            const float rx = r[0][j], ry = r[1][j], rz = r[2][j];
            float x = p[0][j], y = p[1][j], z = p[2][j], ux = v[0][j], uy = v[1][j], uz = v[2][j];
            // The force can start at zero because ShakeAxes assigns it before reading it.
            float gx = 0, gy = 0, gz = 0;
            ShakeAxes<kExact>(k, w.Row(0, rx, ry, rz), w.Row(1, rx, ry, rz), w.Row(2, rx, ry, rz), x, y, z,
                              ux, uy, uz, gx, gy, gz);
            p[0][j] = x, p[1][j] = y, p[2][j] = z;
            v[0][j] = ux, v[1][j] = uy, v[2][j] = uz;
            f[0][j] = gx, f[1][j] = gy, f[2][j] = gz;
            // A rest value of 2, a simulated local value of 3 and a blend of 0.25 show 2 * 0.75 +
            // 3 * 0.25 = 2.25. The blend affects only what is shown; the stored world position
            // stays fully simulated.
            s[0][j] = rx * keep + l.Row(0, x, y, z) * blend;
            s[1][j] = ry * keep + l.Row(1, x, y, z) * blend;
            s[2][j] = rz * keep + l.Row(2, x, y, z) * blend;
        }
    }
}
