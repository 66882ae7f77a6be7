// Ray casts and line casts: layers, switched-off colliders, exact hits, and colliders that move.
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestMeshes.h"

namespace physics_test {
namespace {

// Every physics step: turns `target` a further 30 degrees about y, then at once casts at the point
// (0.8, 0.2) of the quad it carries, where that point now is. Counts casts that found the point.
class TurnAndCast : public engine::Component {
public:
    // Must be set before the first physics step, because FixedUpdate uses it without a check.
    engine::Ref<GameObject> target;
    // Also sets the angle: at step 4 the target stands at 120 degrees.
    int steps = 0;
    int found = 0;

    // Turning and casting happen in one call, so the cast succeeds only if the query sees a
    // transform changed since the last physics step.
    void FixedUpdate() override {
        ++steps;
        target->transform().SetEulerAngles({0, 30.0f * static_cast<float>(steps), 0});
        // The point is fixed in the target's own space, so its world position moves with the turn.
        const Vec3 point = target->transform().TransformPoint({0.8f, 0.2f, 0});
        const Vec3 facing = target->transform().Forward();
        RaycastHit hit;
        auto& physics = services().Get<PhysicsWorld>();
        // The ray starts one unit before the point and is 2 long, so the surface lies halfway. The
        // expected texture coordinates are (0.8 + 1) / 2 = 0.9 and (0.2 + 1) / 2 = 0.6; comparing
        // them catches a hit on the quad at an outdated angle, which a plain hit test would
        // accept.
        if (physics.Raycast(point - facing, facing, 2.0f, LayerMask::Default(), hit) &&
            std::abs(hit.textureCoord.x - 0.9f) < 1e-5f && std::abs(hit.textureCoord.y - 0.6f) < 1e-5f)
            ++found;
    }
};

class Query : public PhysicsTest {
protected:
    // Registers the probe component beside the physics types, for the test that turns a mesh.
    Query() : PhysicsTest([](engine::TypeRegistry& r) { r.Register<TurnAndCast>("TurnAndCast"); }) {}
};

TEST_F(Query, MasksChooseWhichLayersARayCanHit) {
    // A row of boxes along z, nearest first, on layers 2, 0, 9 and 10.
    const std::pair<const char*, int> layers[] = {{"L2", 2}, {"L0", 0}, {"L9", 9}, {"L10", 10}};
    // The unit boxes stand at z = 0, 2, 4 and 6, so a ray along z meets them in this order. A
    // farther name in the table therefore shows that the mask skipped the nearer boxes.
    for (int i = 0; i < 4; ++i) MakeBox(layers[i].first, {0, 0, 2.0f * i}).SetLayer(layers[i].second);
    const auto& project = host.services().project;
    struct Case {
        LayerMask mask;
        const char* first;  // nullptr: nothing hit
    } cases[] = {
        {LayerMask::Default(), "L0"},
        {LayerMask::Everything(), "L2"},
        {LayerMask::FromNames(project, {"Painable"}), "L9"},
        {LayerMask::FromNames(project, {"Obstacle"}), "L10"},
        {LayerMask::FromNames(project, {"Obstacle", "Painable"}), "L9"},
        {LayerMask::FromLayers({2}), "L2"},
        {LayerMask::FromNames(project, {"Rings"}), nullptr},
        {LayerMask(), nullptr},
    };
    for (const auto& c : cases) {
        GameObject* hit = FirstHit({0, 0, -5}, {0, 0, 1}, c.mask);
        // Names are compared instead of pointers, so that a miss can be written as "nothing" and a
        // failure reads clearly.
        EXPECT_EQ(hit ? hit->Name() : "nothing", c.first ? c.first : "nothing") << "mask " << c.mask.Bits();
    }
}

TEST_F(Query, ASwitchedOffColliderIsNotHit) {
    GameObject& front = MakeBox("Front", {0, 0, 0});
    GameObject& back = MakeBox("Back", {0, 0, 3});
    auto& box = *front.GetComponent<engine::BoxCollider>();
    const Vec3 from(0, 0, -5), along(0, 0, 1);
    EXPECT_EQ(FirstHit(from, along), &front);
    box.SetEnabled(false);
    // Back stands behind Front on the same line, so it is reached only when Front no longer
    // counts.
    EXPECT_EQ(FirstHit(from, along), &back);
    box.SetEnabled(true);
    EXPECT_EQ(FirstHit(from, along), &front);
    // The collider itself is still enabled here; the inactive object alone takes it out.
    front.SetActive(false);
    EXPECT_EQ(FirstHit(from, along), &back);
}

// A ray and the hit expected from it, in world space; the distance is measured from the origin of
// the ray.
struct ShapeCase {
    const char* what;
    Vec3 origin, direction;
    Vec3 point, normal;
    float distance;
};

TEST_F(Query, BoxAndSphereHitsAreExact) {
    MakeBox("Box", {0, 0, 0}, {2, 2, 2});
    GameObject& lifted = MakeBox("Lifted", {10, 0, 0});
    lifted.transform().SetLocalScale({2, 2, 2});
    // The centre is scaled too: (0, 1, 0) becomes 2 units up, so the box spans y = 1 to 3 and the
    // ray at 2.5 strikes it.
    lifted.GetComponent<engine::BoxCollider>()->SetCenter({0, 1, 0});
    GameObject& turned = MakeBox("Turned", {20, 0, 0}, {2, 2, 2});
    turned.transform().SetEulerAngles({0, 45, 0});
    GameObject& ball = Make("Ball", {30, 0, 0});
    ball.AddComponent<engine::SphereCollider>();
    ball.transform().SetLocalScale({2, 1, 1});  // the largest factor scales the radius: 1
    // Half the diagonal of the turned box, whose nearest edge is at z = -1.414. A ray 0.3 to the
    // side meets the slanted face 0.3 deeper, at about -1.114, hence the distance 5.3 - 1.414.
    // Likewise, 0.6 off the centre of the unit sphere the surface is at -0.8, as 0.36 + 0.64 = 1.
    const float edge = std::sqrt(2.0f);
    const ShapeCase cases[] = {
        {"box face", {0.3f, 0.2f, -5}, {0, 0, 1}, {0.3f, 0.2f, -1}, {0, 0, -1}, 4},
        {"box from above", {0.5f, 6, -0.25f}, {0, -1, 0}, {0.5f, 1, -0.25f}, {0, 1, 0}, 5},
        {"scaled box with a centre", {10, 2.5f, -5}, {0, 0, 1}, {10, 2.5f, -1}, {0, 0, -1}, 4},
        {"turned box",
         {20.3f, 0, -5},
         {0, 0, 1},
         {20.3f, 0, 0.3f - edge},
         {0.70710678f, 0, -0.70710678f},
         5.3f - edge},
        {"sphere centre", {30, 0, -5}, {0, 0, 1}, {30, 0, -1}, {0, 0, -1}, 4},
        {"sphere off centre", {30.6f, 0, -5}, {0, 0, 1}, {30.6f, 0, -0.8f}, {0.6f, 0, -0.8f}, 4.2f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_TRUE(Cast(c.origin, c.direction, hit));
        EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 2e-6f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 2e-6f);
        EXPECT_NEAR(hit.distance, c.distance, 2e-6f);
        EXPECT_EQ(hit.textureCoord, Vec2(0, 0));
        // Boxes and spheres have no triangles, so the index is -1 and the texture coordinate stays
        // at zero.
        EXPECT_EQ(hit.triangleIndex, -1);
    }
}

TEST_F(Query, ARayFromInsideABoxOrSphereGoesOut) {
    MakeBox("Around", {0, 0, 0}, {4, 4, 4});
    Make("Ball", {0, 0, 0}).AddComponent<engine::SphereCollider>().SetRadius(1.5f);
    GameObject& far = MakeBox("Far", {0, 0, 10});
    // The origin is inside both shapes, and neither reports its inner surface, so the first hit is
    // the box at z = 10.
    EXPECT_EQ(FirstHit({0, 0, 0}, {0, 0, 1}), &far);
}

TEST_F(Query, TheLengthLimitIncludesItsEnd) {
    MakeBox("Near", {0, 0, 2.5f});  // face at z = 2
    // Its face is at z = 500, and at y = 500 it stays clear of the rays that test Near.
    MakeBox("Far", {0, 500, 500.5f});
    RaycastHit hit;
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, hit, 1.99f));
    ASSERT_TRUE(Cast({0, 0, 0}, {0, 0, 1}, hit, 2.0f));
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    // The distance comes out in world units, 500, and is not divided by the direction's length of
    // 3.
    ASSERT_TRUE(Cast({0, 500, 0}, {0, 0, 3}, hit));  // any direction length, unlimited reach
    EXPECT_FLOAT_EQ(hit.distance, 500.0f);
    EXPECT_EQ(hit.point, Vec3(0, 500, 500));
    // A zero direction gives no ray, so the answer is a plain miss.
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(Query, ALinecastHitsOnlyBetweenItsEnds) {
    GameObject& wall = MakeBox("Wall", {0, 0, 5}, {4, 4, 0.5f});
    wall.SetLayer(10);
    const auto obstacles = LayerMask::FromNames(host.services().project, {"Obstacle"});
    RaycastHit hit;
    ASSERT_TRUE(world().Linecast({0, 1, 0}, {0, 1, 10}, obstacles, hit));
    EXPECT_EQ(hit.gameObject(), &wall);
    // The wall is 0.5 thick around z = 5, so its near face is at 4.75; the next line ends at 4.5
    // and falls short.
    EXPECT_FLOAT_EQ(hit.distance, 4.75f);
    EXPECT_FALSE(world().Linecast({0, 1, 0}, {0, 1, 4.5f}, obstacles, hit));
    EXPECT_FALSE(world().Linecast({0, 1, 10}, {0, 1, 10}, obstacles, hit));
}

TEST_F(Query, AMeshTurnedInThisPhysicsStepIsHitWhereItNowIs) {
    GameObject& quad = MakeMesh("Quad", Quad());
    auto& prober = Make("Prober").AddComponent<TurnAndCast>();
    prober.target = &quad;
    host.Step(10);
    // Without this, zero steps and zero finds would pass the comparison below.
    ASSERT_GT(prober.steps, 5);
    EXPECT_EQ(prober.found, prober.steps);
}

TEST_F(Query, CollidersFollowObjectsMovedByCode) {
    GameObject& parent = Make("Parent", {0, 0, 0});
    GameObject& box = MakeBox("Box", {0, 0, 0});
    // Both objects are at the origin, so the parenting does not move the box.
    box.transform().SetParent(&parent.transform());
    EXPECT_EQ(FirstHit({0, 0, -5}, {0, 0, 1}), &box);
    box.transform().SetPosition({3, 0, 0});
    EXPECT_EQ(FirstHit({0, 0, -5}, {0, 0, 1}), nullptr);
    EXPECT_EQ(FirstHit({3, 0, -5}, {0, 0, 1}), &box);
    // Only the parent is moved; the box keeps its offset of 3 and must be found at (3, 4, 0).
    parent.transform().SetPosition({0, 4, 0});
    EXPECT_EQ(FirstHit({3, 4, -5}, {0, 0, 1}), &box);
    parent.transform().SetLocalScale({3, 3, 3});  // the child now stands at x = 9, three units wide
    RaycastHit hit;
    ASSERT_TRUE(Cast({9, 4, -5}, {0, 0, 1}, hit));
    // Scaled by 3, the box reaches 1.5 towards the ray: from -5 to -1.5 is 3.5.
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
}

TEST_F(Query, ABoxColliderAddedAtRunTimeIsHitAtItsSize) {
    GameObject& toy = Make("Toy", {0, 0, 0});
    toy.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    RaycastHit hit;
    // This cast runs before the collider exists, so the later hit shows that a collider added
    // after a query is picked up.
    EXPECT_FALSE(Cast({0, 0, -5}, {0, 0, 1}, hit));
    toy.AddComponent<engine::BoxCollider>().SetSize({2, 2, 2});
    ASSERT_TRUE(Cast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject(), &toy);
    // Size 2 at scale 0.5 is one unit wide, so the face is at z = -0.5.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
}

TEST_F(Query, ADestroyedObjectIsHitUntilTheEndOfTheFrame) {
    GameObject& box = MakeBox("Box", {0, 0, 0});
    // Destroy takes effect at the end of the frame, so the cast right after it still finds the
    // box, and the one after Step does not.
    host.scene().Destroy(box);
    EXPECT_EQ(FirstHit({0, 0, -5}, {0, 0, 1}), &box);
    host.Step();
    EXPECT_EQ(FirstHit({0, 0, -5}, {0, 0, 1}), nullptr);
}

}  // namespace
}  // namespace physics_test
