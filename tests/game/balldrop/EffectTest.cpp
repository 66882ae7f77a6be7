// The power-up effects: the icon, and the camera spin that turns the view upside down and back.
#include <gtest/gtest.h>

#include "game/balldrop/CameraController.h"
#include "game/balldrop/RotateCameraEffect.h"
#include "tests/support/GameHost.h"

namespace {

struct SpinStage {
    SpinStage() {
        h.host.WriteContent("templates/SpinIcon.json", R"({"name": "SpinIcon"})");
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"rotation": [20, 0, 0]},
           "components": [{"type": "Camera"}, {"type": "CameraController"}]}]})");
        h.host.Step();
    }
    // A fresh "effect" object, as a broken power-up ring makes it, pushed at once.
    RotateCameraEffect& PushSpin() {
        engine::GameObject& o = h.host.scene().CreateObject("effect");
        auto& spin = o.AddComponent<RotateCameraEffect>();
        spin.uiIcon = h.host.services().loader.LoadTemplate("templates/SpinIcon.json");
        spin.Push();
        return spin;
    }
    engine::Transform& Camera() { return h.host.Object("Main Camera").transform(); }
    bool Unfolded() { return h.host.Get<CameraController>("Main Camera").unfolded; }
    engine::test::GameHost h;
};

// Frames until the effect object is gone, at most 60.
int FramesUntilDone(SpinStage& s) {
    for (int frame = 1; frame <= 60; ++frame) {
        s.h.host.Step();
        if (!s.h.host.scene().Find("effect")) return frame;
    }
    return -1;
}

TEST(Spin, APushTurnsTheViewUpsideDownAndTheNextTurnsItBack) {
    SpinStage s;
    s.PushSpin();
    EXPECT_NE(s.h.host.scene().Find("SpinIcon"), nullptr);  // the icon shows while it spins
    EXPECT_EQ(FramesUntilDone(s), 22);                      // 176 degrees at 8 a frame, then the snap
    EXPECT_LT(engine::Angle(s.Camera().Rotation(), engine::EulerToQuat({20, 0, 180})), 1e-3f);
    EXPECT_TRUE(s.Unfolded());
    EXPECT_EQ(s.h.host.scene().Find("SpinIcon"), nullptr);
    s.PushSpin();
    EXPECT_EQ(FramesUntilDone(s), 22);
    EXPECT_LT(engine::Angle(s.Camera().Rotation(), engine::EulerToQuat({20, 0, 0})), 1e-3f);
    EXPECT_FALSE(s.Unfolded());
}

// At the end of a level the view comes upright, from a finished spin and from one under way.
TEST(Spin, UprightEndsEverySpinWithTheCameraAtRest) {
    for (int framesFirst : {30, 8}) {
        SpinStage s;
        s.PushSpin();
        s.h.host.Step(framesFirst);
        RotateCameraEffect::Upright(s.h.host.scene());
        EXPECT_GT(FramesUntilDone(s), 1) << "it turns back, it does not jump";
        EXPECT_LT(engine::Angle(s.Camera().Rotation(), engine::EulerToQuat({20, 0, 0})), 1e-3f)
            << framesFirst;
        EXPECT_FALSE(s.Unfolded()) << framesFirst;
        EXPECT_EQ(s.h.host.scene().Find("SpinIcon"), nullptr) << framesFirst;
    }
    SpinStage still;
    RotateCameraEffect::Upright(still.h.host.scene());
    EXPECT_EQ(still.h.host.scene().Find("effect"), nullptr) << "an upright camera needs no spin";
}

TEST(Spin, ThePlainEffectOnlyShowsItsIcon) {
    SpinStage s;
    engine::GameObject& o = s.h.host.scene().CreateObject("effect");
    auto& effect = o.AddComponent<Effect>();
    effect.uiIcon = s.h.host.services().loader.LoadTemplate("templates/SpinIcon.json");
    effect.Push();
    s.h.host.Step(5);
    EXPECT_NE(effect.Icon(), nullptr);
    EXPECT_NE(s.h.host.scene().Find("effect"), nullptr);
    EXPECT_LT(engine::Angle(s.Camera().Rotation(), engine::EulerToQuat({20, 0, 0})), 1e-3f);
}

}  // namespace
