/*
 * Loads small scenes with a ParticleBurst into a TestHost, steps them and checks the particles
 * without drawing anything. Particles exist as soon as the scene is loaded, and stepping ages them
 * until the burst ends and, by default, its object is removed. A reference to the component is
 * therefore good only until that removal.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleBurst.h"
#include "tests/support/TestHost.h"

namespace engine::test {
namespace {

TEST(ParticleBurst, BurstsOnEnablingAndTheInstanceRemovesItselfWhenDone) {
    TestHost host;
    host.LoadSceneJson(R"({"objects": [{"name": "Hit", "transform": {"position": [1, 2, 3]}, "components": [
        {"type": "ParticleBurst", "fields": {"count": 5, "lifetime": 0.1, "startColor": [1, 0, 0, 1], "spread": 0}}]}]})");
    const auto& burst = host.Get<ParticleBurst>("Hit");
    ASSERT_EQ(burst.Particles().size(), 5u);
    EXPECT_EQ(burst.Particles().front().position, Vec3(1, 2, 3));
    // With no spread the particles leave along the object's +z axis.
    EXPECT_GT(burst.Particles().front().velocity.z, 0.0f);
    EXPECT_NEAR(burst.Particles().front().velocity.x, 0.0f, 1e-5);
    // The lifetime of 0.1 falls between the third step, where the burst still plays, and the
    // seventh, where its object is gone.
    host.Step(3);
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_GT(burst.Particles().front().position.z, 3.0f);
    host.Step(4);
    // Looked up by path, because the reference to the burst no longer refers to a living
    // component.
    EXPECT_EQ(host.scene().FindPath("Hit"), nullptr);
}

TEST(ParticleBurst, DoesNotDrawFromTheSharedGenerator) {
    TestHost host;
    // A copy of the generator taken before the scene loads. If the burst drew even one number from
    // the shared one, the next values of the two would differ.
    Random untouched = host.services().random;
    host.LoadSceneJson(R"({"objects": [{"name": "Hit", "components": [{"type": "ParticleBurst"}]}]})");
    host.Step(2);
    EXPECT_EQ(host.services().random.Value(), untouched.Value());
}

TEST(ParticleBurst, StaysWhenToldAndShrinksWithAge) {
    TestHost host;
    host.LoadSceneJson(R"({"objects": [{"name": "Hit", "components": [
        {"type": "ParticleBurst", "fields": {"lifetime": 0.05, "size": 2, "destroyWhenDone": false}}]}]})");
    const auto& burst = host.Get<ParticleBurst>("Hit");
    // Half of the lifetime has passed, so half of the size is left: 2 * (1 - 0.025 / 0.05) = 1.
    EXPECT_FLOAT_EQ(burst.SizeAt(0.025f), 1.0f);
    host.Step(5);
    EXPECT_FALSE(burst.IsPlaying());
    EXPECT_NE(host.scene().FindPath("Hit"), nullptr);
}

}  // namespace
}  // namespace engine::test
