// The tower built from the game's own ring forms: layers, spacing, turning, power-ups, breaking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRendering.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/balldrop/ColorChanger.h"
#include "game/balldrop/EffectTorus.h"
#include "game/balldrop/LevelManager.h"
#include "game/balldrop/ScoreController.h"
#include "game/balldrop/TorusCell.h"
#include "tests/support/GameHost.h"

namespace {

// The argument is pasted straight after the last field of the LevelManager component, so a
// non-empty one must begin with a comma, as in `, "layerCount": 0`. An empty one leaves the
// component's defaults in force. The Column object is always in the scene but is tied to the tower
// only when a test passes a "column" field.
std::string TowerScene(const std::string& managerFields) {
    return R"({"objects": [
  {"name": "Forms", "children": [{"name": "Classic", "components": [{"type": "TorusForm", "fields": {"toruses": [
    {"template": "templates/rings/Classic_0.json"}, {"template": "templates/rings/Classic_1.json"},
    {"template": "templates/rings/Classic_2.json"}]}}]}]},
  {"name": "Column", "transform": {"position": [0, 3, 0], "scale": [1, 1, 1]}},
  {"name": "Ball", "tag": "Player", "transform": {"position": [0, 5, 0]}},
  {"name": "PowerUp", "components": [{"type": "Effect", "fields": {"uiIcon": {"template": "templates/balldrop/PowerUpIcon.json"}}}]},
  {"name": "LevelManager", "components": [{"type": "GameSettings"}, {"type": "DropTower.ColorChanger"},
    {"type": "ScoreController"}, {"type": "PassedRings", "fields": {"clearance": 0.3, "fadeTime": 0.2}},
    {"type": "LevelManager", "fields": {"torusForms": [{"ref": "Forms/Classic", "component": "TorusForm"}],
      "effect": {"ref": "PowerUp", "component": "Effect"}, "win": {"template": "templates/balldrop/WinPlatform.json"})" +
           managerFields + R"(}}]}
]})";
}

struct Tower {
    // The ring templates come from the game's built content, so these tests depend on the shipped
    // forms. Rendering is installed in its null mode before the load, because the rings carry
    // renderers and materials.
    explicit Tower(const std::string& fields = "")
        : h(engine::test::ShippedContent{SWIRLKIT_CONTENT_BUILD_DIR}) {
        engine::InstallRendering(h.host.host(), engine::RenderMode::Null);
        h.host.LoadSceneJson(TowerScene(fields));
        h.host.Step();  // the power-up rings' plain Torus goes at the end of the first frame
    }
    // The cast also accepts EffectTorus, which derives from Torus, so power-up rings are counted
    // too. The tests use the result as ordered from the top down. The pointers are plain ones and
    // must not be used once a ring has been destroyed.
    std::vector<Torus*> Rings() {
        std::vector<Torus*> rings;
        for (engine::Component* c : h.host.scene().LiveComponents())
            if (auto* t = dynamic_cast<Torus*>(c)) rings.push_back(t);
        return rings;
    }
    // Finds the platform by its tag and gives null when there is none, so a test should check that
    // before using it.
    engine::GameObject* Platform() { return h.host.scene().FindWithTag("Win"); }
    engine::test::GameHost h;
};

TEST(Tower, OneHundredRingsStepDownAndTurnAStepFurtherEach) {
    Tower t;
    const auto rings = t.Rings();
    // Five layers of 20 rings; the test with a layer count of 0 shows the size of a single layer.
    ASSERT_EQ(rings.size(), 100u);
    for (std::size_t i = 0; i < rings.size(); ++i) {
        EXPECT_NEAR(rings[i]->transform().Position().y, -0.75f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_EQ(rings[i]->gameObject().Layer(), 8);
        EXPECT_EQ(rings[i]->gameObject().GetComponents<Torus>().size(), 1u) << "one Torus per ring";
    }
    ASSERT_NE(t.Platform(), nullptr);
    // One more step of 0.75 below the last ring, which lies at -0.75 * 99 = -74.25.
    EXPECT_NEAR(t.Platform()->transform().Position().y, -75.0f, 1e-4f);
    // Within a layer each ring is turned 10 degrees further (rings turn together, so the gap stays).
    const float a = engine::Angle(rings[0]->transform().Rotation(), rings[1]->transform().Rotation());
    EXPECT_NEAR(a, 10.0f, 0.01f);
}

TEST(Tower, RingsTurnEveryPhysicsStepAndPlainOnesWearTheTheme) {
    Tower t;
    const auto rings = t.Rings();
    const engine::Color theme = t.h.host.Get<DropTower::ColorChanger>("LevelManager").colors.Toruses;
    for (Torus* r : rings) {
        const auto colour = r->GetComponent<engine::MeshRenderer>()->material()->GetColor();
        const bool powerUp = dynamic_cast<EffectTorus*>(r) != nullptr;
        // Power-up rings keep a white material colour, so the theme must not tint them.
        EXPECT_TRUE(colour == (powerUp ? engine::Color{1, 1, 1, 1} : theme));
        EXPECT_NE(r->PaintedTexture(), r->MainTexture()) << "each ring paints its own copy";
    }
    // A copy of the rotation, so it keeps the old value while the ring turns on.
    const engine::Quat before = rings[5]->transform().Rotation();
    t.h.host.Step(3);  // 1/20 s: at least two physics steps of 0.02 s
    EXPECT_GT(engine::Angle(before, rings[5]->transform().Rotation()), 1.8f);
}

TEST(Tower, TheColumnReachesFromTheTopItWasGivenDownToThePlatform) {
    Tower t(R"(, "column": {"ref": "Column"})");
    const engine::Transform& column = t.h.host.Object("Column").transform();
    EXPECT_NEAR(column.Position().y, -75.0f, 1e-4f);
    // The column's top is its position plus its height scale. It starts at 3 + 1 = 4, so with its
    // foot moved to -75 the scale has to become 79 to keep the top where it was.
    EXPECT_NEAR(column.Position().y + column.LocalScale().y, 4.0f, 1e-4f);
}

// Rings the ball has left above it fade out and are no longer drawn; the rest stay as they are.
TEST(Tower, RingsTheBallHasPassedFadeAway) {
    Tower t;
    engine::GameObject& ball = t.h.host.Object("Ball");
    const auto rings = t.Rings();
    const auto drawn = [&](std::size_t i) {
        return rings[i]->GetComponent<engine::MeshRenderer>()->Enabled();
    };
    const auto alpha = [&](std::size_t i) {
        return rings[i]->GetComponent<engine::MeshRenderer>()->material()->GetColor().a;
    };
    // The ball ends at -1.81, which is 0.31 below ring 2 and past the clearance of 0.3 set in the
    // scene. Ring 3 at -2.25 is still beneath it and must not fade.
    ball.transform().SetPosition({0, -1.5f - 0.31f, 0});  // below ring 2 (at -1.5) by more than the clearance
    // Six frames are 0.1 s, half of the fade time of 0.2 s, so the alpha must lie strictly between
    // 0 and 1.
    t.h.host.Step(6);
    EXPECT_LT(alpha(2), 1.0f);
    EXPECT_GT(alpha(2), 0.0f) << "a tenth of a second in, ring 2 is fading";
    EXPECT_EQ(alpha(3), 1.0f);
    // This makes 18 frames or 0.3 s in all, longer than the fade, so rings 0 to 2 must have their
    // renderers switched off.
    t.h.host.Step(12);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(drawn(i)) << i;
    for (std::size_t i = 3; i < rings.size(); ++i) ASSERT_TRUE(drawn(i)) << i;
    EXPECT_TRUE(rings[0]->GetComponent<engine::MeshCollider>()->Enabled())
        << "passed rings stay in the tower";
}

// Degrees from ring a's turn about the vertical axis to ring b's, in (-180, 180].
float TurnFrom(const Torus& a, const Torus& b) {
    return std::fmod(b.transform().EulerAngles().y - a.transform().EulerAngles().y + 540.0f, 360.0f) - 180.0f;
}

// A layer may turn the other way, its spiral wound the other way with it, and at a speed of its own; the
// rings of a layer always turn together.
TEST(Tower, LayersMayTurnTheOtherWayAtASpeedOfTheirOwn) {
    struct Case {
        const char* fields;
        float slowest, fastest;  // a ring's speed, as a share of the tower's, its sign the tower's way
        float wind;              // degrees from a ring to the next within a layer
    };
    for (const Case& c : {Case{"", 1.0f, 1.0f, 10.0f}, Case{R"(, "counterTurn": 1)", -1.0f, -1.0f, -10.0f},
                          Case{R"(, "speedSpread": 0.3)", 0.7f, 1.3f, 10.0f}}) {
        SCOPED_TRACE(c.fields);
        Tower t(c.fields);
        auto rings = t.Rings();
        std::sort(rings.begin(), rings.end(), [](const Torus* a, const Torus* b) {
            return a->transform().Position().y > b->transform().Position().y;
        });
        ASSERT_EQ(rings.size(), 100u);
        float slowest = 1e9f, fastest = -1e9f;
        for (std::size_t i = 0; i < rings.size(); ++i) {
            const float share = rings[i]->Speed() / -1.85f;
            slowest = std::min(slowest, share), fastest = std::max(fastest, share);
            if (i % 20 == 19) continue;
            EXPECT_FLOAT_EQ(rings[i + 1]->Speed(), rings[i]->Speed()) << i;
            EXPECT_NEAR(TurnFrom(*rings[i], *rings[i + 1]), c.wind, 0.01f) << i;
        }
        EXPECT_GE(slowest, c.slowest - 1e-5f);
        EXPECT_LE(fastest, c.fastest + 1e-5f);
        if (c.slowest != c.fastest) {
            EXPECT_GT(fastest - slowest, 0.1f) << "the layers' speeds differ";
        }
    }
}

TEST(Tower, LayerCountsBelowOneBuildOneLayerAndEmptyLayersStayPut) {
    // A count of 0 is raised to one layer, and the temporary tower lives until the end of this
    // statement, long enough to count its rings.
    EXPECT_EQ(Tower(R"(, "layerCount": 0)").Rings().size(), 20u);
    Tower empty(R"(, "layerTorusCount": 0)");
    EXPECT_TRUE(empty.Rings().empty());
    // Layers without rings take up no height, so the platform stays at the level where the first
    // ring would have been.
    EXPECT_NEAR(empty.Platform()->transform().Position().y, 0.0f, 1e-5f);
}

TEST(Tower, ABrokenRingScoresLetsItsPiecesFlyAndGoesAfterItsTime) {
    Tower t;
    Torus* ring = t.Rings()[3];
    engine::GameObject& object = ring->gameObject();
    // The reference turns false once the object is destroyed, so it can be tested at the end, when
    // `ring` and `object` may no longer be used.
    const engine::Ref<engine::GameObject> watch = &object;
    // Everything up to the next step is checked in the same frame, so Break has to do it at once:
    // add the point, switch off the renderer and the collider, stop the turning and activate the
    // child that holds the pieces.
    ring->Break(2.0f);
    EXPECT_EQ(t.h.host.Get<ScoreController>("LevelManager").CurrentScore(), 1);
    EXPECT_FALSE(object.GetComponent<engine::MeshRenderer>()->Enabled());
    EXPECT_FALSE(object.GetComponent<engine::MeshCollider>()->Enabled());
    EXPECT_EQ(ring->Speed(), 0.0f);
    engine::GameObject& pieces = object.transform().GetChild(0)->gameObject();
    EXPECT_TRUE(pieces.ActiveSelf());
    // Each piece wears its own copy of its material: black ones stay black, the rest take the theme.
    const engine::Color theme = t.h.host.Get<DropTower::ColorChanger>("LevelManager").colors.Toruses;
    int black = 0;
    for (engine::Transform* p : pieces.transform().Children()) {
        const auto& m = *p->gameObject().GetComponent<engine::MeshRenderer>()->materials().front();
        // The name of the material decides which colour is expected, so renaming the black
        // materials in the content would break this check.
        const bool isBlack = m.Name().starts_with("Black");
        black += isBlack ? 1 : 0;
        EXPECT_TRUE(m.GetColor() == (isBlack ? engine::Color{0, 0, 0, 1} : theme)) << m.Name();
    }
    EXPECT_GT(black, 0) << "every ring has a black part";
    // One second in, the ring must still exist. The next 70 frames bring the total to 130, about
    // 2.17 s, a little past the 2 s given to Break.
    t.h.host.Step(60);
    EXPECT_TRUE(watch);
    t.h.host.Step(70);
    EXPECT_FALSE(watch) << "gone 2 s after the break";
}

// A camera looking down at the tower from in front, as the game's does (world units, degrees).
engine::Camera& CameraAt(engine::Scene& scene, const engine::Vec3& at, float pitch = 20.0f) {
    engine::GameObject& o = scene.CreateObject("Main Camera");
    // The tower scene has no camera of its own, so this one, found by its tag, is the only one the
    // pieces can react to.
    o.SetTag("MainCamera");
    o.transform().SetPosition(at);
    o.transform().SetRotation(engine::Quat(glm::radians(engine::Vec3(pitch, 0, 0))));
    return o.AddComponent<engine::Camera>();
}

std::vector<engine::GameObject*> PiecesOf(Torus& ring) {
    std::vector<engine::GameObject*> pieces;
    // Child 0 of a ring is the holder of its pieces, the same object that Break activates.
    for (engine::Transform* p : ring.transform().GetChild(0)->Children()) pieces.push_back(&p->gameObject());
    return pieces;
}

// Each piece is thrown outward from the tower's axis and up, along normalize(x, 2, z) of where it is, with
// an impulse of 0.1 to 1 times GameSettings' break force (80).
TEST(Tower, PiecesFlyOutwardAndUpWithTheBreakForce) {
    Tower t;
    Torus& ring = *t.Rings()[3];
    ring.Break(2.0f);
    for (engine::GameObject* piece : PiecesOf(ring)) {
        const engine::Vec3 p = piece->transform().Position();
        const auto& body = *piece->GetComponent<engine::RigidBody>();
        const engine::Vec3 way = glm::normalize(engine::Vec3(p.x, 2.0f, p.z));
        const engine::Vec3 momentum = body.Velocity() * body.Mass();
        EXPECT_GT(glm::dot(glm::normalize(momentum), way), 0.999f) << "the piece at " << p.x << ", " << p.z;
        EXPECT_GE(glm::length(momentum), 0.1f * 80.0f - 1e-3f);
        EXPECT_LE(glm::length(momentum), 80.0f + 1e-3f);
    }
}

TEST(Tower, APieceNearTheCameraShrinksAndIsGoneAtHalfTheNearZone) {
    Tower t;
    Torus& ring = *t.Rings()[3];
    ring.Break(2.0f);
    const auto pieces = PiecesOf(ring);
    engine::GameObject& near = *pieces.front();
    // Looking level at the piece from 2.25 units away: inside the 3-unit near zone, short of its half.
    CameraAt(t.h.host.scene(), near.transform().Position() + engine::Vec3(0, 0, -2.25f), 0.0f);
    t.h.host.Step();
    const float scale = near.transform().LocalScale().x;
    EXPECT_GT(scale, 0.0f);
    // At 2.25 the piece is midway between the zone's edge at 3 and its half at 1.5, where an even
    // shrink would give about 0.5. The bound leaves room for the distance the piece flies during
    // the frame.
    EXPECT_LT(scale, 0.6f);
    engine::test::TestHost& host = t.h.host;
    // The piece has moved on, so the camera is placed 1 unit from where it is now, inside the
    // limit of 1.5.
    host.scene()
        .FindWithTag("MainCamera")
        ->transform()
        .SetPosition(near.transform().Position() + engine::Vec3(0, 0, -1.0f));
    host.Step();
    // The piece is switched off rather than destroyed at this point, so the reference to it can
    // still be read.
    EXPECT_FALSE(near.ActiveSelf()) << "gone once nearer than half the near zone";
}

}  // namespace
