// Ray hits on mesh colliders: the nearest triangle, and the exact barycentric interpolation of its uvs.
#include <optional>
#include <random>

#include "engine/physics/ExactHit.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestMeshes.h"

namespace physics_test {
namespace {

class TextureCoord : public PhysicsTest {};

struct QuadCase {
    const char* what;
    Vec2 at;  // point on the quad (object space, z = 0)
};

// The quad lies at z = 0 and the rays run straight along z, so the hit point is the case's own
// point. For (0.5, -0.5) the uv must be (0.75, 0.25).
TEST_F(TextureCoord, QuadHitsInterpolateTheUvsExactly) {
    MakeMesh("Quad", Quad());
    const QuadCase cases[] = {
        {"inside the lower triangle", {0.5f, -0.5f}}, {"inside the upper triangle", {-0.75f, 0.125f}},
        {"on the shared diagonal", {0.3f, 0.3f}},     {"on the diagonal near a corner", {-0.9f, -0.9f}},
        {"on the outer edge (u = 1)", {1.0f, 0.2f}},  {"an odd point", {0.1234567f, -0.7654321f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Cast({c.at.x, c.at.y, -3.0f}, {0, 0, 1}, hit));
        EXPECT_FLOAT_EQ(hit.textureCoord.x, (c.at.x + 1.0f) / 2.0f);
        EXPECT_FLOAT_EQ(hit.textureCoord.y, (c.at.y + 1.0f) / 2.0f);
        EXPECT_EQ(hit.point, Vec3(c.at.x, c.at.y, 0.0f));
        EXPECT_FLOAT_EQ(hit.distance, 3.0f);
        EXPECT_EQ(hit.normal, Vec3(0, 0, -1));  // facing the ray, whichever way the triangle winds
        // A point on the diagonal belongs to both triangles, so either index is right; the uv must
        // be the same from both.
        EXPECT_TRUE(hit.triangleIndex == 0 || hit.triangleIndex == 1);
    }
}

TEST_F(TextureCoord, EveryCubeFaceGivesItsOwnPartOfTheTexture) {
    MakeMesh("Cube", AtlasCube());
    const Vec3 offsets[] = {{0.1f, 0.2f, 0.0f}, {-0.3f, 0.05f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    for (int face = 0; face < 6; ++face) {
        const Vec3 n = CubeNormal(face);
        // Taken by value, since the next line but one changes it and the following faces need the
        // original offsets.
        for (Vec3 off : offsets) {
            SCOPED_TRACE("face " + std::to_string(face));
            off -= n * glm::dot(off, n);  // keep the offset on the face
            // For face 0 the offset (0.1, 0.2, 0) loses its x and the target is (0.5, 0.2, 0),
            // whose uv is (0.5 / 6, 0.7).
            const Vec3 target = n * 0.5f + off;
            RaycastHit hit;
            // Starts 4 units outside the face and comes in against its normal, so this face is met
            // before the opposite one.
            ASSERT_TRUE(Cast(target + n * 4.0f, -n, hit));
            const Vec2 expected = CubeUv(face, target);
            EXPECT_FLOAT_EQ(hit.textureCoord.x, expected.x);
            EXPECT_FLOAT_EQ(hit.textureCoord.y, expected.y);
            EXPECT_EQ(hit.normal, n);
            // The cube's indices hold two triangles per face in face order, so 0 and 1 are face 0,
            // 2 and 3 are face 1, and so on.
            EXPECT_EQ(hit.triangleIndex / 2, face);
        }
    }
}

// Texture coordinates belong to the object's own points, so the transform must not change them:
// local (0.4, -0.6) stays at uv (0.7, 0.2) however the quad is placed.
TEST_F(TextureCoord, TurnedMovedAndScaledQuadStillMapsItsOwnPoints) {
    GameObject& quad = MakeMesh("Quad", Quad(), {3, 1, 5});
    quad.transform().SetEulerAngles({20, 35, 10});
    quad.transform().SetLocalScale({2, 0.5f, 1});
    const Vec2 local(0.4f, -0.6f);
    const Vec3 target = quad.transform().TransformPoint({local.x, local.y, 0});
    const Vec3 facing = quad.transform().Forward();
    RaycastHit hit;
    // Built backwards from the target, so the expected point and distance are known without
    // solving for the hit.
    ASSERT_TRUE(Cast(target - facing * 2.0f, facing, hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.7f, 1e-6);
    EXPECT_NEAR(hit.textureCoord.y, 0.2f, 1e-6);
    EXPECT_NEAR(glm::distance(hit.point, target), 0.0f, 1e-5);
    EXPECT_NEAR(hit.distance, 2.0f, 1e-5);
}

TEST_F(TextureCoord, AMeshWithoutUvsGivesZeroAndWarnsOnce) {
    auto mesh = Quad();
    // Takes the uvs away but leaves the triangles, so hits still come with a triangle index and
    // just the coordinates fall back to zero.
    mesh->SetUvs({});
    MakeMesh("Bare", mesh);
    for (const Vec2 at : {Vec2(0.2f, 0.3f), Vec2(-0.5f, 0.1f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Cast({at.x, at.y, -1}, {0, 0, 1}, hit));
        EXPECT_EQ(hit.textureCoord, Vec2(0, 0));
        EXPECT_GE(hit.triangleIndex, 0);
    }
    // Two rays hit the mesh, but the log must hold one warning, not one for each ray.
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "no texture coordinates"), 1);
}

TEST_F(TextureCoord, AMeshWithoutTrianglesIsNeverHitAndSaysSo) {
    auto empty = std::make_shared<engine::Mesh>();
    // Three vertices but no indices. The ray below runs through the triangle they would form, so
    // treating them as one would hide the box behind.
    empty->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    MakeMesh("Empty", empty);
    MakeBox("Behind", {0, 0, 5});
    EXPECT_EQ(FirstHit({0.1f, 0.1f, -5}, {0, 0, 1}), &host.Object("Behind"));
    EXPECT_EQ(LogCount(engine::LogLevel::Warning, "no triangles"), 1);
}

TEST_F(TextureCoord, ItsOwnMeshWinsOverTheFiltersAndEditsAreSeen) {
    GameObject& o = MakeMesh("Quad", Quad());
    auto& collider = *o.GetComponent<engine::MeshCollider>();
    auto cube = AtlasCube();
    // The filter still holds the quad at z = 0, which would give a distance of 3; the cube's near
    // face at -0.5 gives 2.5.
    collider.SetSharedMesh(cube);
    RaycastHit hit;
    ASSERT_TRUE(Cast({0, 0, -3}, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 2.5f);  // the cube's face, not the quad
    std::vector<Vec3> moved = cube->Vertices();
    for (Vec3& v : moved) v.z += 1.0f;
    // The mesh is edited after a ray has already hit it, and the collider is not told. Anything it
    // prepared from the old vertices must be renewed, or the distance would stay 2.5.
    cube->SetVertices(moved);
    ASSERT_TRUE(Cast({0, 0, -3}, {0, 0, 1}, hit));
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
}

TEST_F(TextureCoord, AdoptsTheFiltersMeshWhenItHasNone) {
    GameObject& o = MakeMesh("Quad", Quad());
    RaycastHit hit;
    ASSERT_TRUE(Cast({0, 0, -3}, {0, 0, 1}, hit));
    // Compares the pointers: the collider must hold the filter's own mesh, not a copy of it.
    EXPECT_EQ(o.GetComponent<engine::MeshCollider>()->SharedMesh(),
              o.GetComponent<engine::MeshFilter>()->sharedMesh);
}

// The nearest hit of a ray on every triangle of a mesh, each tested on its own, in double precision.
// `slack` widens (> 0) or narrows (< 0) the triangles by that much of their barycentric range.
std::optional<double> BruteForce(const engine::WorldRay& ray, const engine::Mesh& mesh,
                                 const engine::ObjectPose& pose, double slack) {
    std::optional<double> nearest;
    const auto& idx = mesh.Indices();
    // Stops before an incomplete last triple, so the three corners can be read without a further
    // check.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const auto corner = [&](std::size_t k) {
            return pose.ToWorld(glm::dvec3(mesh.Vertices()[idx[t + k]]));
        };
        const auto h = engine::RayTriangle(ray, corner(0), corner(1), corner(2));
        // The third weight is 1 - w1 - w2, hence the check on the sum. A slack of -1e-4 asks for
        // weights of at least 0.0001 and a sum of at most 0.9999, which keeps hits off the very
        // edge.
        if (!h || h->w1 < -slack || h->w2 < -slack || h->w1 + h->w2 > 1 + slack) continue;
        if (!nearest || h->distance < *nearest) nearest = h->distance;
    }
    return nearest;
}

TEST_F(TextureCoord, TheNearestTriangleIsFoundAsEveryTriangleWouldTellIt) {
    auto torus = Torus(24, 12);
    GameObject& ring = MakeMesh("Ring", torus, {0.5f, -1, 2});
    ring.transform().SetEulerAngles({25, 40, -10});
    ring.transform().SetLocalScale({1.5f, 0.8f, 1.2f});
    const engine::ObjectPose pose{glm::dvec3(ring.transform().Position()),
                                  glm::dquat(ring.transform().Rotation()),
                                  glm::dvec3(ring.transform().LossyScale())};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        // Starts on a sphere of radius 4 around the ring's centre, outside the ring, which reaches
        // less than 2 from there even when scaled.
        const Vec3 from = Vec3(0.5f, -1, 2) + 4.0f * glm::normalize(Vec3(unit(rng), unit(rng), unit(rng)));
        const Vec3 toward = Vec3(0.5f, -1, 2) + 1.6f * Vec3(unit(rng), unit(rng), unit(rng));
        // The direction is normalized so that the distances found here are in world units, like
        // those compared from the cast.
        const engine::WorldRay ray{glm::dvec3(from), glm::normalize(glm::dvec3(toward - from))};
        // The narrowed triangles tell which hits are certain, the widened ones which are possible
        // at all.
        const auto inside = BruteForce(ray, *torus, pose, -1e-4), loose = BruteForce(ray, *torus, pose, 1e-4);
        RaycastHit hit;
        const bool found = Cast(from, toward - from, hit);
        SCOPED_TRACE("ray " + std::to_string(i));
        // A ray that hits just the widened triangles grazes an edge, where rounding may decide
        // either way, so neither branch judges it.
        if (inside) {
            ASSERT_TRUE(found);
            EXPECT_LE(hit.distance, *inside + 1e-5);
            // An edge in front of the certain hit may or may not count, so the distance may lie
            // anywhere between the two answers. Whatever the narrow test accepts the wide one
            // accepts too, so loose has a value here.
            EXPECT_GE(hit.distance, *loose - 1e-5);
            ++hits;
        } else if (!loose) {
            EXPECT_FALSE(found);
        }
    }
    EXPECT_GT(hits, 500);  // the rays do meet the ring, and from all sides
}

}  // namespace
}  // namespace physics_test
