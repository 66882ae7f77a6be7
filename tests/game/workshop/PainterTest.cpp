/*
 * Checks painting by touch from the press to the texel: a simulated pointer at the screen's centre
 * meets a textured quad, which takes the current colour while a sound plays. PaintScene builds
 * camera, painter, palette and toy; the tests then drive the pointer and step the host. A press
 * only takes effect in the following Step, so each check comes after one. The result is read from
 * the texture object that the toy's material shares with the test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/InstallUi.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/support/GameHost.h"

using engine::Color32;

namespace {

// A camera looking along +z at a 2x2 quad with a 16x16 texture; the pointer at the screen centre hits
// the quad's centre, texel (8, 8).
struct PaintScene {
    engine::test::GameHost h;
    std::shared_ptr<engine::Texture> tex =
        std::make_shared<engine::Texture>(16, 16, Color32{255, 255, 255, 255});

    // The first argument becomes the type of the toy's collider. The second is pasted in after the
    // last object of the list, so it has to begin with a comma.
    explicit PaintScene(const char* collider = "MeshCollider", const std::string& extra = "") {
        h.host.LoadSceneJson(std::string(R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
          {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[0, 0, 1, 1]]}}]},
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
           "components": [{"type": "Camera"}, {"type": "AudioSource", "fields": {"playOnAwake": false}}, {"type": "newTouchPainter"}]},
          {"name": "Toy", "tag": "Paintable", "layer": "Painable",
           "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}, {"type": ")") +
                             collider + R"("}]})" + extra + "]}");
        auto& filter = h.host.Get<engine::MeshFilter>("Toy");
        // Mesh, material and clip are handed over after the load, since the scene text leaves them
        // empty.
        filter.SetSharedMesh(std::make_shared<engine::Mesh>(engine::MakeQuad(2.0f)));
        auto mat = std::make_shared<engine::Material>();
        mat->SetMainTexture(tex);
        h.host.Get<engine::MeshRenderer>("Toy").SetSharedMaterial(mat);
        auto loop = std::make_shared<engine::AudioClip>();
        loop->length = 2.0f;
        audio().clip = loop;
    }
    engine::AudioSource& audio() { return h.host.Get<engine::AudioSource>("Main Camera"); }
    // Half of a screen of 540 by 960.
    engine::Vec2 Centre() const { return {270, 480}; }
};

}  // namespace

TEST(Painter, HoldingOnTheToyPaintsTheTexelAndPlaysTheSound) {
    PaintScene s;
    // One step before the press lets the components start, so that the painter has its colour.
    s.h.host.Step();
    s.h.host.Press(s.Centre());
    s.h.host.Step();
    // The centre is halfway across the texture, 0.5 x 16 = 8 both ways, and the colour is the blue
    // that the palette lists first.
    EXPECT_EQ(s.tex->GetPixel32(8, 8), (Color32{0, 0, 255, 255}));
    EXPECT_TRUE(s.audio().IsPlaying());
    s.h.host.Move({-100, -100});  // off the toy: paints nothing, the sound goes on
    s.h.host.Step();
    EXPECT_TRUE(s.audio().IsPlaying());
    s.h.host.Release();
    s.h.host.Step();
    EXPECT_FALSE(s.audio().IsPlaying());
}

// A screen-space panel over the toy takes the press: nothing under it is painted, however long it is held.
TEST(Painter, APressThatTheInterfaceTakesPaintsNothing) {
    PaintScene s("MeshCollider", R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [540, 200]}}, {"type": "Image"}]}]})");
    // The interface is installed only in this test; the others paint with no canvas in the scene.
    engine::InstallUi(s.h.host.host());
    s.h.host.Step();
    s.h.host.Press(s.Centre());
    s.h.host.Step(3);
    EXPECT_EQ(s.tex->GetPixel32(8, 8), (Color32{255, 255, 255, 255}));
    s.h.host.Release();
    s.h.host.Step();
    // The same press paints once the panel is hidden, which shows that the panel and nothing else
    // held it back. The release before it matters, because the earlier press belonged to the
    // interface.
    s.h.host.Object("Canvas/Panel").SetActive(false);
    s.h.host.Press(s.Centre());
    s.h.host.Step();
    EXPECT_EQ(s.tex->GetPixel32(8, 8), (Color32{0, 0, 255, 255}));
}

TEST(Painter, TwoFingersPaintNothing) {
    PaintScene s;
    s.h.host.Step();
    s.h.host.Press(s.Centre());
    // The second finger comes down before a step has run, so the painter never sees a frame with
    // just one.
    s.h.host.Touches({s.Centre(), {100, 100}});
    s.h.host.Step(3);
    EXPECT_EQ(s.tex->GetPixel32(8, 8), (Color32{255, 255, 255, 255}));
    EXPECT_FALSE(s.audio().IsPlaying());
}

TEST(Painter, AToyWithoutAMeshColliderCannotBePainted) {
    PaintScene s("BoxCollider");
    s.h.host.Step();
    s.h.host.Press(s.Centre());
    s.h.host.Step();
    EXPECT_EQ(s.tex->GetPixel32(8, 8), (Color32{255, 255, 255, 255}));
    // The refusal is reported as an error in the log, so a toy set up with the wrong collider can
    // be noticed.
    EXPECT_TRUE(s.h.Log().Contains(engine::LogLevel::Error, "Can't paint the texture"));
}
