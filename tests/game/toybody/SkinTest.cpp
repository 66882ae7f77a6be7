// The ball dressed as a toy: the stored or a random skin, its rig tied to the ball, the ball's colour.
#include <gtest/gtest.h>

#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/MeshRenderer.h"
#include "game/toybody/PlayerSkin.h"
#include "game/toybody/SkinModel.h"
#include "game/toybody/SoftbodyCenter.h"
#include "tests/support/GameHost.h"

namespace {

const char* kDressedBall = R"({"objects": [
  {"name": "Ball", "transform": {"position": [1, 2, 3]}, "components": [
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "assets/materials/ball.json"}]}},
    {"type": "PlayerSkin", "fields": {"center": {"ref": "Ball/SkinCenter", "component": "SoftbodyCenter"}, "skins": [
      {"model": {"template": "templates/skins/DuckSkin.json"}, "index": 0},
      {"model": {"template": "templates/skins/FrogSkin.json"}, "index": 1}]}}],
   "children": [{"name": "SkinCenter", "components": [{"type": "RigidBody", "fields": {"isKinematic": true}},
     {"type": "FixedJoint"}, {"type": "SoftbodyCenter"}]}]}
]})";

struct Dressing {
    explicit Dressing(int storedSkin = -1) : h(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);
        if (storedSkin >= 0) h.Scrambled().SaveObject("skin", storedSkin);
        h.host.LoadSceneJson(kDressedBall);
        h.host.Step();
    }
    PlayerSkin& skin() { return h.host.Get<PlayerSkin>("Ball"); }
    engine::test::GameHost h;
};

TEST(Skin, TheFirstRunChoosesAndStoresASkinTiedToTheBall) {
    Dressing d;
    engine::GameObject* model = d.skin().CurrentModel();
    ASSERT_NE(model, nullptr);
    const int stored = d.h.Scrambled().LoadObject<int>("skin");
    EXPECT_EQ(model->Name(), stored == 0 ? "DuckSkin" : "FrogSkin");
    EXPECT_EQ(d.h.Scrambled().LoadObject<int>("PlayCount"), 0);
    EXPECT_EQ(model->transform().Parent(), nullptr);
    EXPECT_LT(glm::distance(model->transform().Position(), engine::Vec3(1, 2, 3)), 0.5f);
    const auto& shape = *model->GetComponent<SkinModel>();
    auto& center = d.h.host.Get<SoftbodyCenter>("Ball/SkinCenter");
    EXPECT_EQ(center.armature.get(), shape.armature.get());
    EXPECT_EQ(d.h.host.Get<engine::FixedJoint>("Ball/SkinCenter").ConnectedBody(), shape.centerBone.get());
    EXPECT_EQ(shape.mesh->sharedMaterial(), d.h.host.Get<engine::MeshRenderer>("Ball").material())
        << "the skin wears the ball's own material";
}

TEST(Skin, AStoredSkinComesBackAndAMissingOneFallsBackToRandom) {
    Dressing frog(1);
    EXPECT_EQ(frog.skin().CurrentModel()->Name(), "FrogSkin");
    Dressing gone(7);
    EXPECT_TRUE(
        gone.h.Log().Contains(engine::LogLevel::Warning, "the stored skin 7 is not one of the 2 skins"));
    ASSERT_NE(gone.skin().CurrentModel(), nullptr);
    EXPECT_LT(gone.h.Scrambled().LoadObject<int>("skin"), 2);
}

TEST(Skin, PlaysAreCountedOnRequest) {
    Dressing d;
    d.skin().AddCounter(3);
    d.skin().AddCounter(2);
    EXPECT_EQ(d.h.Scrambled().LoadObject<int>("PlayCount"), 5);
}

}  // namespace
