#include "tests/e2e/DropBot.h"

#include <cmath>

#include "engine/core/Texture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "game/balldrop/LevelCondition.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/Torus.h"
#include "tests/support/TestHost.h"

namespace e2e {

namespace {

constexpr int kRingLayer = 8;
const engine::Vec2 kPressAt{270, 300};  // below the middle of the screen, clear of every control
constexpr float kStepsASecond = 50.0f;  // physics steps
constexpr float kRingReach = 0.2f;      // world units a ring reaches above and below its centre
constexpr float kClearOfARing = 0.5f;   // world units above a ring's centre that no ring reaches
constexpr float kGraze = 2e-3f;         // world units a sphere may reach into a face unseen: a touch

// The ray-triangle crossing of Moller and Trumbore: true when the ray from `o` along `d` meets abc.
bool Crosses(const engine::Vec3& o, const engine::Vec3& d, const engine::Vec3& a, const engine::Vec3& b,
             const engine::Vec3& c) {
    const engine::Vec3 e1 = b - a, e2 = c - a, p = glm::cross(d, e2);
    const float det = glm::dot(e1, p);
    // A determinant near zero means the ray runs parallel to the triangle's plane, and the
    // divisions by det below would blow up.
    if (std::abs(det) < 1e-12f) return false;
    const engine::Vec3 s = o - a;
    const float u = glm::dot(s, p) / det;
    if (u < 0.0f || u > 1.0f) return false;
    const engine::Vec3 q = glm::cross(s, e1);
    const float v = glm::dot(d, q) / det;
    // The last term is the distance along the ray. Only faces ahead of `o` may count, or the
    // odd-even test in InsideMesh would fail.
    return v >= 0.0f && u + v <= 1.0f && glm::dot(e2, q) / det > 0.0f;
}

// Counts the faces a ray from the point meets: from inside a closed mesh it is an odd number, from
// outside an even one, such as 0 or 2. The point must be in the mesh's own space.
bool InsideMesh(const engine::Mesh& mesh, const engine::Vec3& local) {
    // A ray through an edge shared by two triangles could count both or neither and flip the
    // answer, hence the slight tilt off the vertical.
    const engine::Vec3 skew = glm::normalize(engine::Vec3(0.0013f, 1.0f, 0.0007f));  // clear of edges
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    int crossings = 0;
    // Written as t + 2 < size so that an empty index list ends at once; size() - 2 would wrap
    // round to a huge unsigned number.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        crossings += Crosses(local, skew, v[idx[t]], v[idx[t + 1]], v[idx[t + 2]]) ? 1 : 0;
    return crossings % 2 == 1;
}

// The point of triangle abc nearest to p (Ericson, Real-Time Collision Detection, 5.1.5).
engine::Vec3 NearestOnTriangle(const engine::Vec3& p, const engine::Vec3& a, const engine::Vec3& b,
                               const engine::Vec3& c) {
    const engine::Vec3 ab = b - a, ac = c - a;
    const float d1 = glm::dot(ab, p - a), d2 = glm::dot(ac, p - a);
    const float d3 = glm::dot(ab, p - b), d4 = glm::dot(ac, p - b);
    const float d5 = glm::dot(ab, p - c), d6 = glm::dot(ac, p - c);
    const float va = d3 * d6 - d5 * d4, vb = d5 * d2 - d1 * d6, vc = d1 * d4 - d3 * d2;
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    if (d3 >= 0.0f && d4 <= d3) return b;
    if (d6 >= 0.0f && d5 <= d6) return c;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    if (va <= 0.0f && d4 - d3 >= 0.0f && d5 - d6 >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    return a + ab * (vb / sum) + ac * (vc / sum);
}

// Whether some face of the mesh (placed by `pose`) comes nearer to `centre` than `reach`.
bool FaceWithin(const engine::Mesh& mesh, const engine::Transform& pose, const engine::Vec3& centre,
                float reach) {
    const engine::Mat4 m = pose.LocalToWorld();
    const auto world = [&](std::uint32_t i) {
        return engine::Vec3(m * engine::Vec4(mesh.Vertices()[i], 1.0f));
    };
    const auto& idx = mesh.Indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const engine::Vec3 a = world(idx[t]), b = world(idx[t + 1]), c = world(idx[t + 2]);
        if (glm::distance(NearestOnTriangle(centre, a, b, c), centre) < reach) return true;
    }
    return false;
}

bool IsBlack(const engine::Texture& t, float u, float v) {
    // With a width of 256, a u of -0.001 floors to column -1, where a plain cast would give column
    // 0.
    const auto px = t.GetPixel32(static_cast<int>(std::floor(u * static_cast<float>(t.Width()))),
                                 static_cast<int>(v * static_cast<float>(t.Height())));
    // An exact match: one step of red, or any transparency, already makes the pixel not black.
    return px.r == 0 && px.g == 0 && px.b == 0 && px.a == 255;
}

}  // namespace

bool InsideSolidRing(const engine::Scene& scene, const engine::Vec3& centre, float radius) {
    for (engine::Component* c : scene.LiveComponents()) {
        auto* collider = dynamic_cast<engine::MeshCollider*>(c);
        if (!collider || !collider->IsActiveAndEnabled() || collider->gameObject().Layer() != kRingLayer ||
            !collider->SharedMesh())
            continue;
        const engine::Transform& t = collider->transform();
        if (std::abs(t.Position().y - centre.y) > 1.0f + radius) continue;
        const engine::Mesh& mesh = *collider->SharedMesh();
        if (InsideMesh(mesh, t.InverseTransformPoint(centre)) ||
            (radius > kGraze && FaceWithin(mesh, t, centre, radius - kGraze)))
            return true;
    }
    return false;
}

DropBot::DropBot(engine::test::TestHost& host, Care care)
    : host_(host), reactionSteps_(std::round(care.reaction * kStepsASecond)), margin_(care.margin) {}

const Torus* DropBot::NextRingBelow(float y) const {
    const Torus* next = nullptr;
    for (engine::Component* c : host_.scene().LiveComponents()) {
        const auto* ring = dynamic_cast<const Torus*>(c);
        const auto* collider = ring ? ring->GetComponent<engine::MeshCollider>() : nullptr;
        if (!collider || !collider->IsActiveAndEnabled() || !ring->IsActiveAndEnabled()) continue;
        const float h = ring->transform().Position().y;
        // The margin keeps a ring the ball is just touching as the next one: with the ball at 5.0,
        // a ring centred at 5.1 still counts, one at 5.3 does not. Of those left, the highest
        // wins.
        if (h < y + kRingReach && (!next || h > next->transform().Position().y)) next = ring;
    }
    return next;
}

bool DropBot::BlackAt(const Torus& ring, const engine::Vec3& point) const {
    engine::RaycastHit hit;
    // The height of `point` is ignored. The ray runs from 0.5 above the ring's centre to 0.5 below
    // it.
    const engine::Vec3 above(point.x, ring.transform().Position().y + kClearOfARing, point.z);
    auto& world = host_.services().Get<engine::PhysicsWorld>();
    return world.Raycast(above, {0, -1, 0}, 2.0f * kClearOfARing, engine::LayerMask::FromLayers({kRingLayer}),
                         hit) &&
           hit.gameObject() == &ring.gameObject() && ring.MainTexture() &&
           IsBlack(*ring.MainTexture(), hit.textureCoord.x, hit.textureCoord.y);
}

bool DropBot::SafeToHold() const {
    const engine::GameObject* ball = host_.scene().FindWithTag("Player");
    const auto* movement = ball ? ball->GetComponent<PlayerMovement>() : nullptr;
    if (!movement) return false;
    const engine::Vec3 p = ball->transform().Position();
    const Torus* ring = NextRingBelow(p.y);
    if (!ring) return true;  // only the platform is left
    // Pushed, the ball reaches the ring in `steps`; meanwhile the ring turns the parts behind the one under
    // the ball now (those a turn of -speed x k away) under it.
    const engine::Vec3 centre = ring->transform().Position();
    const float steps = (p.y - centre.y) / std::abs(movement->downSpeed) + reactionSteps_;
    const float back = ring->Speed() < 0.0f ? 1.0f : -1.0f;
    const float reach = steps * std::abs(ring->Speed()) + margin_;
    for (float a = 0.0f; a <= reach; a += 1.0f)
        if (BlackAt(*ring, centre + engine::AngleAxis(back * a, engine::kUp) * (p - centre))) return false;
    return true;
}

void DropBot::Sample(DropRecord& r, int frame) {
    const engine::GameObject* ball = host_.scene().FindWithTag("Player");
    if (!ball) return;
    const engine::Vec3 p = ball->transform().Position();
    if (frame == 0 || p.y < lowest_) lowest_ = p.y;
    r.highestRise = std::max(r.highestRise, p.y - lowest_);
    if (InsideSolidRing(host_.scene(), p, ball->GetComponent<PlayerMovement>()->radius)) {
        if (r.entries++ == 0) r.firstEntryFrame = frame;
    }
}

void DropBot::LetGo() {
    if (held_) host_.Release();
    held_ = false;
}

DropRecord DropBot::Play(Hand hand, int frameBound, int sampleEvery, bool toTheEnd) {
    DropRecord r;
    // Without a LevelManager that has a LevelCondition, neither flag is ever set and the run goes
    // on to the bound.
    const auto* manager = host_.scene().Find("LevelManager");
    const auto* condition = manager ? manager->GetComponent<LevelCondition>() : nullptr;
    for (int frame = 0; frame < frameBound; ++frame) {
        const bool hold = hand == Hand::Hold || (hand == Hand::Careful && SafeToHold());
        if (hold && !held_) host_.Press(kPressAt);
        if (!hold && held_) host_.Release();
        held_ = hold;
        host_.Step();
        r.frames = frame + 1;
        // Frame 0 is always sampled, which starts the lowest point afresh for this run.
        // sampleEvery must not be zero.
        if (frame % sampleEvery == 0) Sample(r, frame);
        if (condition) {
            // Once set, the flag stays set, even if the panel closes while the run plays on to the
            // end.
            r.won = r.won || (condition->winPanel && condition->winPanel->ActiveSelf());
            r.lost = r.lost || (condition->losePanel && condition->losePanel->ActiveSelf());
        }
        if ((r.won || r.lost) && !toTheEnd) break;
    }
    return r;
}

}  // namespace e2e
