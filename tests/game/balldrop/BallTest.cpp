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

// The ball starts 0.01 above height 0, where the court's sheet lies. Both panels start inactive,
// so an active one shows how the level ended.
const char* kBallScene = R"({"objects": [
  {"name": "LevelManager", "components": [{"type": "GameSettings"}, {"type": "ScoreController"},
    {"type": "LevelCondition", "fields": {"losePanel": {"ref": "Lose"}, "winPanel": {"ref": "Win"}}}]},
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 3, -6]},
   "components": [{"type": "Camera"}, {"type": "CameraController", "fields": {"player": {"ref": "Ball"}}}]},
  {"name": "Ball", "tag": "Player", "transform": {"position": [0, 0.01, 0]},
   "components": [{"type": "PlayerMovement", "fields": {"downSpeed": -0.1}}, {"type": "PlayerController"}]},
  {"name": "Lose", "active": false}, {"name": "Win", "active": false}
]})";

enum class Shape {
    Sheet,  // a flat face 2 x 2 at height 0, seen from above
    Slab,   // a closed box 2 x 0.2 x 2, its faces at y = -0.1 and 0.1 (as a ring that turned into the ball)
};

// A ring whose unpainted texture is white on the left (u < 0.5), black on the right.
struct Court {
    // Loads the scene, builds the ring under the ball and runs one frame, so a test begins with
    // the components already set up. The ball is still at rest afterwards: the expected speeds
    // below are counted from zero.
    explicit Court(const std::string& tag = "Untagged", Shape shape = Shape::Sheet) {
        h.host.LoadSceneJson(kBallScene);
        engine::GameObject& ring = h.host.scene().CreateObject("Ring");
        // The ball reacts to surfaces on this layer; the test that moves the ring to layer 0 sees
        // it fall straight through.
        ring.SetLayer(8);
        ring.SetTag(tag);
        if (shape == Shape::Sheet)
            ring.transform().SetEulerAngles({90, 0, 0});  // the quad's front up
        else
            ring.transform().SetLocalScale({2.0f, 0.2f, 2.0f});
        // Both shapes span x from -1 to 1. On the sheet u is (x + 1) / 2, so a ball at x = -0.5 is
        // over u = 0.25, texel column 2, which is white, and one at x = 0.5 is over u = 0.75,
        // column 6, which is black.
        ring.AddComponent<engine::MeshFilter>().SetSharedMesh(std::make_shared<engine::Mesh>(
            shape == Shape::Sheet ? engine::MakeQuad(2.0f) : engine::MakeCube()));
        ring.AddComponent<engine::MeshCollider>();
        auto texture = std::make_shared<engine::Texture>(8, 8, engine::Color32{255, 255, 255, 255});
        for (int x = 4; x < 8; ++x)
            for (int y = 0; y < 8; ++y) texture->SetPixel32(x, y, {0, 0, 0, 255});
        auto material = std::make_shared<engine::Material>();
        material->SetMainTexture(texture);
        ring.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        // The win platform gets no Torus, so torus stays null there and a test with the "Win" tag
        // must not use it.
        if (tag != "Win") torus = &ring.AddComponent<Torus>();
        ball().splash = {std::make_shared<engine::Texture>(1, 1, engine::Color32{255, 0, 0, 255})};
        h.host.Step();
    }
    PlayerMovement& ball() { return h.host.Get<PlayerMovement>("Ball"); }
    void PlaceBall(float x, float y = 0.01f) { h.host.Object("Ball").transform().SetPosition({x, y, 0}); }
    float BallHeight() { return h.host.Object("Ball").transform().Position().y; }
    // For a step of 0.02 the tests expect gravity to change the vertical speed by 0.05.
    void Physics(int steps = 1) { h.host.Step(steps, 0.02f); }
    engine::test::GameHost h;
    Torus* torus = nullptr;
};

TEST(Ball, AFallingBallBouncesAndSplashesTheRingsOwnCopy) {
    Court c;
    c.PlaceBall(-0.5f);
    // The version is read before the step because the test detects painting by the number going
    // up, not by comparing pixels.
    const auto before = c.torus->PaintedTexture()->Version();
    c.Physics();
    EXPECT_NEAR(c.ball().Velocity().y, 1.0f - 0.05f, 1e-5f);  // bounced, then one step of gravity
    EXPECT_GT(c.torus->PaintedTexture()->Version(), before);
    // Texel (2, 4) is the one under the ball at x = -0.5, z = 0. It stays white in the source
    // texture, so the red splash went into the ring's own copy.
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
        // This is the scene's downSpeed with no gravity added; a bounce would have given 0.95.
        EXPECT_NEAR(c.ball().Velocity().y, -0.1f, 1e-6f);  // goes on through at its push speed
    }
    {
        Court c;
        c.PlaceBall(0.5f);  // black in the unpainted texture
        c.ball().Push();
        c.Physics();
        EXPECT_TRUE(c.h.host.Object("Lose").ActiveSelf());
        EXPECT_FALSE(c.h.host.Get<CameraController>("Main Camera").Enabled());
        // The ball is gone from the scene after a loss, so ball() and BallHeight() can no longer
        // be used on this court.
        EXPECT_EQ(c.h.host.scene().Find("Ball"), nullptr);
    }
}

TEST(Ball, TheWinPlatformWinsOnceAndAlwaysBounces) {
    Court c("Win");
    // A push would carry the ball through an ordinary ring at -0.1. On the win platform it must
    // bounce all the same: 1.0 up, less 0.05 for one step of gravity.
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

TEST(Ball, ARingThatTurnedIntoTheBallSetsItOutByTheNearerFace) {
    struct Case {
        float y;
        bool onTop;
    };
    // The slab's faces are at 0.1 and -0.1. From 0.06 the top is 0.04 away and the bottom 0.16, so
    // the ball comes out above. From -0.04 the bottom is 0.06 away and the top 0.14, so it comes
    // out below.
    for (const Case c : {Case{0.06f, true}, Case{-0.04f, false}}) {
        Court s("Untagged", Shape::Slab);
        s.ball().rayLength = 0.15f;
        s.PlaceBall(-0.5f, c.y);
        const auto before = s.torus->PaintedTexture()->Version();
        s.Physics();
        if (c.onTop) {
            EXPECT_GT(s.BallHeight(), 0.1f) << c.y;
            EXPECT_NEAR(s.ball().Velocity().y, 1.0f - 0.05f, 1e-5f) << "it bounced on the top face";
            EXPECT_GT(s.torus->PaintedTexture()->Version(), before);
        } else {
            EXPECT_LT(s.BallHeight(), -0.1f) << c.y;
            EXPECT_NEAR(s.ball().Velocity().y, -0.05f, 1e-5f)
                << "the underside, seen from within, is no floor";
            // A ball set out below keeps falling and leaves no splash, so the painted copy is
            // unchanged.
            EXPECT_EQ(s.torus->PaintedTexture()->Version(), before);
        }
    }
}

TEST(Ball, FallingStopsGatheringSpeedAtItsLimit) {
    Court c;
    // With the ring out of the way nothing can bounce the ball, and its speed depends on gravity
    // and the limit alone.
    c.h.host.Object("Ring").SetActive(false);
    c.ball().maxFallSpeed = 0.12f;
    c.Physics(5);
    // The speed goes 0.05, 0.10, and then 0.12 in place of 0.15, and stays there for the remaining
    // steps.
    EXPECT_NEAR(c.ball().Velocity().y, -0.12f, 1e-6f);
    c.ball().maxFallSpeed = 0.0f;  // no limit
    c.Physics(2);
    // Two more steps without a limit add 0.05 each to the 0.12 already reached.
    EXPECT_NEAR(c.ball().Velocity().y, -0.22f, 1e-6f);
}

TEST(Ball, APressAndReleaseInOneFrameLeaveThePushAsItWas) {
    Court c;
    c.h.host.Object("Ring").SetActive(false);
    c.h.host.Press({270, 480});
    // Press and release both arrive before the next frame, which must leave the ball not pushing.
    // The frames after it take the press and the release one at a time, and each of them does
    // change the state.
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
