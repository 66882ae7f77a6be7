// The ball dressed as a toy: the stored or a random skin, its rig tied to the ball, the ball's colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/toybody/PlayerSkin.h"
#include "game/toybody/SkinModel.h"
#include "game/toybody/SoftbodyCenter.h"
#include "tests/support/GameHost.h"

namespace {

// The skin centre starts kinematic with a joint that names no body yet; dressing the ball is what
// connects it. Index 0 is the duck and 1 the frog, and these are the numbers the tests store as
// "skin".
const char* kDressedBall = R"({"objects": [
  {"name": "Ball", "transform": {"position": [1, 2, 3]}, "components": [
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "assets/materials/ball.json"}]}},
    {"type": "PlayerSkin", "fields": {"center": {"ref": "Ball/SkinCenter", "component": "SoftbodyCenter"}, "skins": [
      {"model": {"template": "templates/skins/DuckSkin.json"}, "index": 0},
      {"model": {"template": "templates/skins/FrogSkin.json"}, "index": 1}]}}],
   "children": [{"name": "SkinCenter", "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
     {"type": "FixedJoint"}, {"type": "SoftbodyCenter"}]}]}
]})";

// The ball as the game ships it, able to wear every toy of the catalogue.
std::string ShippedBall() {
    const auto catalogue = nlohmann::json::parse(
        std::ifstream(std::filesystem::path(SWIRLKIT_CONTENT_BUILD_DIR) / "assets/catalogue.json"));
    // The index is the list's size before the entry is added, so the orders get 0, 1, 2 and so on
    // in catalogue order.
    nlohmann::json skins = nlohmann::json::array();
    for (const auto& order : catalogue.at("orders"))
        skins.push_back({{"model", order.at("skin")}, {"index", skins.size()}});
    nlohmann::json scene = nlohmann::json::parse(kDressedBall);
    auto& ball = scene["objects"][0];
    // Component 1 is PlayerSkin only because MeshRenderer stands before it in kDressedBall;
    // reordering the components there would send the skins to the wrong one.
    ball["components"][1]["fields"]["skins"] = skins;
    // The plain scene has no mesh on the ball. The shipped one needs it so that the test can
    // measure the ball's radius.
    ball["components"].push_back(
        {{"type", "MeshFilter"}, {"fields", {{"mesh", {{"asset", "assets/balldrop/ball.glb"}}}}}});
    return scene.dump();
}

// A game host on the built content with a ball that is already dressed when the constructor
// returns. The skin number is saved before the scene loads, because start-up reads it, and one
// step then lets the dressing finish.
struct Dressing {
    explicit Dressing(int storedSkin = -1, const std::string& scene = kDressedBall)
        : h(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        // Rendering goes in before the scene, whose components name materials and meshes; the Null
        // mode lets this run without a display.
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);
        // The default of -1 saves nothing, which makes the start a first run with a random skin.
        if (storedSkin >= 0) h.Scrambled().SaveObject("skin", storedSkin);
        h.host.LoadSceneJson(scene);
        h.host.Step();
    }
    PlayerSkin& skin() { return h.host.Get<PlayerSkin>("Ball"); }
    engine::test::GameHost h;
};

TEST(Skin, TheFirstRunChoosesAndStoresASkinTiedToTheBall) {
    Dressing d;
    engine::GameObject* model = d.skin().CurrentModel();
    ASSERT_NE(model, nullptr);
    // The choice is random, so the expected model is worked out from the number that was stored
    // with it.
    const int stored = d.h.Scrambled().LoadObject<int>("skin");
    EXPECT_EQ(model->Name(), stored == 0 ? "DuckSkin" : "FrogSkin");
    EXPECT_EQ(d.h.Scrambled().LoadObject<int>("PlayCount"), 0);
    // The model is a root of the scene and not a child of the ball. What keeps it in place is the
    // joint from SkinCenter to its centre bone, hence a tolerance of 0.5 instead of an exact
    // position.
    EXPECT_EQ(model->transform().Parent(), nullptr);
    EXPECT_LT(glm::distance(model->transform().Position(), engine::Vec3(1, 2, 3)), 0.5f);
    const auto& shape = *model->GetComponent<SkinModel>();
    auto& center = d.h.host.Get<SoftbodyCenter>("Ball/SkinCenter");
    EXPECT_EQ(center.armature.get(), shape.armature.get());
    EXPECT_EQ(d.h.host.Get<engine::FixedJoint>("Ball/SkinCenter").ConnectedBody(), shape.centerBone.get());
    EXPECT_EQ(shape.mesh->sharedMaterial(), d.h.host.Get<engine::MeshRenderer>("Ball").material())
        << "the skin wears the ball's own material";
    EXPECT_FALSE(d.h.host.Get<engine::MeshRenderer>("Ball").Enabled()) << "the toy shows instead of the ball";
}

TEST(Skin, AStoredSkinComesBackAndAMissingOneFallsBackToRandom) {
    Dressing frog(1);
    EXPECT_EQ(frog.skin().CurrentModel()->Name(), "FrogSkin");
    // With two skins the valid numbers are 0 and 1, so 7 names none of them.
    Dressing gone(7);
    EXPECT_TRUE(
        gone.h.Log().Contains(engine::LogLevel::Warning, "the stored skin 7 is not one of the 2 skins"));
    ASSERT_NE(gone.skin().CurrentModel(), nullptr);
    // The replacement is saved too: the 7 is gone from the store.
    EXPECT_LT(gone.h.Scrambled().LoadObject<int>("skin"), 2);
}

// Seen from any side the toy shows, not the ball inside it: from the ball's centre every way out meets the
// toy's surface beyond the ball's own.
TEST(Skin, EveryToyHidesTheBallItDresses) {
    Dressing d(0, ShippedBall());
    const auto& sphere = d.h.host.Get<engine::MeshFilter>("Ball").sharedMesh->Vertices();
    // The farthest vertex gives the ball's radius. Mesh units can be compared with ray distances
    // because the scene gives the ball a position but no scale.
    float radius = 0.0f;
    for (const auto& v : sphere) radius = std::max(radius, glm::length(v));
    const engine::Vec3 centre = d.h.host.Object("Ball").transform().Position();
    auto& world = d.h.host.services().Get<engine::PhysicsWorld>();
    for (std::size_t k = 0; k < d.skin().skins.size(); ++k) {
        d.skin().SetSkin(static_cast<int>(k));
        engine::GameObject& toy = d.skin().CurrentModel()->GetComponent<SkinModel>()->mesh->gameObject();
        // The collider gives the rays the toy's own mesh to hit, and a hit on any other object
        // fails the check below.
        toy.AddComponent<engine::MeshCollider>();
        for (int i = 0; i < 64; ++i) {  // directions spread over the sphere (a golden-angle spiral)
            // The height falls in equal steps from 0.984 at i = 0 to -0.984 at i = 63, which gives
            // every direction an equal share of the sphere. The poles are never reached, so r
            // stays above zero: about 0.176 at both ends.
            const float y = 1.0f - (static_cast<float>(i) + 0.5f) / 32.0f, r = std::sqrt(1.0f - y * y);
            // The angle is in radians, about 137.5 degrees from one direction to the next.
            const float a = 2.39996f * static_cast<float>(i);
            const engine::Vec3 dir(r * std::cos(a), y, r * std::sin(a));
            engine::RaycastHit hit;
            ASSERT_TRUE(world.Raycast(centre, dir, 2.0f, engine::LayerMask::Default(), hit)) << k << " " << i;
            EXPECT_EQ(hit.gameObject(), &toy);
            EXPECT_GT(hit.distance, radius) << d.skin().CurrentModel()->Name() << ": the ball shows through";
        }
        // The toy has to be gone before the next round: its collider surrounds the same centre and
        // could take the rays meant for the next one.
        d.h.host.scene().Destroy(*d.skin().CurrentModel());
        d.h.host.Step();
    }
}

TEST(Skin, TheToyGoesWithTheBall) {
    Dressing d(0);
    d.skin().SetSkin(1);  // a second model: both go
    // A Ref turns false once its object is destroyed, so it can still be asked after the ball has
    // gone, where a plain reference would dangle.
    const engine::Ref<engine::GameObject> first = &d.h.host.Object("DuckSkin"),
                                          second = d.skin().CurrentModel();
    // Being no children of the ball, the models do not go with it through the hierarchy; the skin
    // has to see to their removal, including the model it no longer counts as current.
    d.h.host.scene().Destroy(d.h.host.Object("Ball"));
    d.h.host.Step(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST(Skin, PlaysAreCountedOnRequest) {
    // The first run stores a play count of 0, so the two calls add up to 3 + 2 = 5.
    Dressing d;
    d.skin().AddCounter(3);
    d.skin().AddCounter(2);
    EXPECT_EQ(d.h.Scrambled().LoadObject<int>("PlayCount"), 5);
}

}  // namespace
