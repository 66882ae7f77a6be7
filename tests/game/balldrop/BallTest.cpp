// The ball: falling and bouncing with a splash, smashing rings while pushed, black spots, the win.
#include <gtest/gtest.h>

#include "engine/core/Texture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/balldrop/CameraController.h"
#include "game/balldrop/PlayerMovement.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/Torus.h"
#include "tests/support/GameHost.h"

namespace {

const char* kBallScene = R"({"objects": [
  {"name": "LevelManager", "components": [{"type": "GameSettings"}, {"type": "ScoreController"},
    {"type": "LevelCondition", "fields": {"losePanel": {"ref": "Lose"}, "winPanel": {"ref": "Win"}}}]},
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -6]},
   "components": [{"type": "Camera"}, {"type": "CameraController", "fields": {"player": {"ref": "Ball"}}}]},
  {"name": "Ball", "tag": "Player", "transform": {"position": [0, 0.01, 0]},
   "components": [{"type": "PlayerMovement", "fields": {"downSpeed": -0.1}}, {"type": "PlayerController"}]},
  {"name": "Lose", "active": false}, {"name": "Win", "active": false}
]})";

// A flat ring 2 x 2 at height 0 whose unpainted texture is white on the left (u < 0.5), black on the right.
struct Court {
    explicit Court(const std::string& tag = "Untagged") {
        h.host.LoadSceneJson(kBallScene);
        engine::GameObject& ring = h.host.scene().CreateObject("Ring");
        ring.SetLayer(8);
        ring.SetTag(tag);
        ring.transform().SetEulerAngles({90, 0, 0});  // the quad's front up
        ring.AddComponent<engine::MeshFilter>().SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MakeQuad(2.0f)));
        ring.AddComponent<engine::MeshCollider>();
        auto texture = std::make_shared<engine::Texture>(8, 8, engine::Color32{255, 255, 255, 255});
        for (int x = 4; x < 8; ++x)
            for (int y = 0; y < 8; ++y) texture->SetPixel32(x, y, {0, 0, 0, 255});
        auto material = std::make_shared<engine::Material>();
        material->SetMainTexture(texture);
        ring.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        if (tag != "Win") torus = &ring.AddComponent<Torus>();
        ball().splash = {std::make_shared<engine::Texture>(1, 1, engine::Color32{255, 0, 0, 255})};
        h.host.Step();
    }
    PlayerMovement& ball() { return h.host.Get<PlayerMovement>("Ball"); }
    void PlaceBall(float x) { h.host.Object("Ball").transform().SetPosition({x, 0.01f, 0}); }
    void Physics(int steps = 1) { h.host.Step(steps, 0.02f); }
    engine::test::GameHost h;
    Torus* torus = nullptr;
};

TEST(Ball, AFallingBallBouncesAndSplashesTheRingsOwnCopy) {
    Court c;
    c.PlaceBall(-0.5f);
    const auto before = c.torus->PaintedTexture()->Version();
    c.Physics();
    EXPECT_NEAR(c.ball().Velocity().y, 1.0f - 0.05f, 1e-5f);  // bounced, then one step of gravity
    EXPECT_GT(c.torus->PaintedTexture()->Version(), before);
    EXPECT_EQ(c.torus->MainTexture()->GetPixel32(2, 4),
              (engine::Color32{255, 255, 255, 255}));  // unpainted stays
}

TEST(Ball, APushedBallSmashesRingsButLosesOnABlackSpot) {
    {
        Court c;
        c.PlaceBall(-0.5f);  // white
        c.ball().Push();
        c.Physics();
        EXPECT_EQ(c.h.host.Get<ScoreController>("LevelManager").CurrentScore(), 1);
        EXPECT_FALSE(c.torus->GetComponent<engine::MeshCollider>()->Enabled());
        EXPECT_NEAR(c.ball().Velocity().y, -0.1f, 1e-6f);  // goes on through at its push speed
    }
    {
        Court c;
        c.PlaceBall(0.5f);  // black in the unpainted texture
        c.ball().Push();
        c.Physics();
        EXPECT_TRUE(c.h.host.Object("Lose").ActiveSelf());
        EXPECT_FALSE(c.h.host.Get<CameraController>("Main Camera").Enabled());
        EXPECT_EQ(c.h.host.scene().Find("Ball"), nullptr);
    }
}

TEST(Ball, TheWinPlatformWinsOnceAndAlwaysBounces) {
    Court c("Win");
    c.ball().Push();
    c.Physics();
    EXPECT_TRUE(c.h.host.Object("Win").ActiveSelf());
    EXPECT_FALSE(c.ball().Playable());
    EXPECT_NEAR(c.ball().Velocity().y, 0.95f, 1e-5f);  // after a win gravity applies even while pushing
}

TEST(Ball, SurfacesOffTheRingLayerAreIgnored) {
    Court c;
    c.h.host.Object("Ring").SetLayer(0);
    c.PlaceBall(-0.5f);
    c.Physics();
    EXPECT_NEAR(c.ball().Velocity().y, -0.05f, 1e-6f);  // only gravity
}

TEST(Ball, APressAndReleaseInOneFrameLeaveThePushAsItWas) {
    Court c;
    c.h.host.Object("Ring").SetActive(false);
    c.h.host.Press({270, 480});
    c.h.host.Release();
    c.h.host.Step(1, 0.001f);
    EXPECT_FALSE(c.ball().Pushing());
    c.h.host.Press({270, 480});
    c.h.host.Step(1, 0.001f);
    EXPECT_TRUE(c.ball().Pushing());
    c.h.host.Release();
    c.h.host.Step(1, 0.001f);
    EXPECT_FALSE(c.ball().Pushing());
}

}  // namespace
