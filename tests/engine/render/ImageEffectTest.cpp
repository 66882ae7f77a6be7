// The camera's post-processing hook, rendered offscreen.
#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine::test {
namespace {

// Draws the picture through a four-tap shader with fixed taps.
class FourTapEffect : public Component {
public:
    // Static because the scene loader creates the component from JSON, so a test has no instance
    // to configure before the first frame. Tests set these before they step the host.
    static inline std::shared_ptr<Shader> shader;
    static inline Graphics::TapOffsets taps{};
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        Graphics& g = services().Get<Graphics>();
        // The shader's result goes to a temporary of the source's size first and is then copied
        // on. The temporary must be handed back at the end, since a test below expects none to be
        // out after a frame.
        RenderTexture& tmp = g.GetTemporary(source.Width(), source.Height());
        g.BlitMultiTap(source, tmp, Material(shader), taps);
        g.Blit(tmp, destination);
        g.ReleaseTemporary(tmp);
    }
};

// Has the hook but never writes its destination.
class IdleEffect : public Component {
public:
    static inline int calls = 0;
    void OnRenderImage(RenderTexture&, RenderTexture&) override { ++calls; }
};

// Has no hook at all.
class Plain : public Component {
public:
    void Update() override {}
};

class ImageEffectTest : public OffscreenTest {
protected:
    // The registrar has to be set in the constructor: the base SetUp passes it to the TestHost,
    // and gtest runs SetUp after construction.
    ImageEffectTest() {
        registrar_ = [](TypeRegistry& r) {
            r.Register<FourTapEffect>("FourTapEffect");
            r.Register<IdleEffect>("IdleEffect");
            r.Register<Plain>("Plain");
        };
        // Statics outlive a test, so a shader swapped in or a count left by one test is reset here
        // before the next.
        FourTapEffect::shader = Shader::Builtin(ShaderKind::FourTap);
        IdleEffect::calls = 0;
    }

    // White on the left half of the screen, black on the right.
    void LoadHalfWhite(const std::string& effects) {
        host().WriteContent("materials/White.json", R"({"shader": "unlit"})");
        // The effects text is spliced in right after the Camera component, so it must start with a
        // comma. The quad is scaled to 100 and centred at x = -50, which puts its right edge at x
        // = 0, the middle of the view.
        host().LoadSceneJson(R"({"objects": [
          {"name": "Camera", "transform": {"position": [0, 0, -1]},
           "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 0, 1]}})" +
                             effects + R"(]},
          {"name": "Left", "transform": {"position": [-50, 0, 0], "scale": [100, 100, 1]}, "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/White.json"}]}}]}]})");
    }
};

TEST_F(ImageEffectTest, TheDefaultFourTapMaterialAveragesItsTaps) {
    // At the centre column the left taps read 255 and the right taps 0, so the average is (255 + 0
    // + 255 + 0) / 4 = 127.5. The columns near the sides are far enough from the edge to keep one
    // colour.
    FourTapEffect::taps = {Vec2(-10, 0), Vec2(10, 0), Vec2(-10, 0), Vec2(10, 0)};
    LoadHalfWhite(R"(, {"type": "FourTapEffect"})");
    host().Step(1);
    EXPECT_NEAR(Pixel(kWidth / 2, 80).r, 128, 3);  // two taps white, two black
    EXPECT_PRED2(Near, Pixel(10, 80), (Color32{255, 255, 255, 255}));
    EXPECT_PRED2(Near, Pixel(kWidth - 10, 80), (Color32{0, 0, 0, 255}));
}

TEST_F(ImageEffectTest, AFourTapShaderCombinesTheTapsItsOwnWay) {
    // The expression ignores the taps, so green must appear even where the scene is white,
    // whatever offsets are set.
    FourTapEffect::shader =
        std::make_shared<Shader>(Shader{"Green", ShaderKind::FourTap, "vec4(0.0, 1.0, 0.0, 1.0)"});
    LoadHalfWhite(R"(, {"type": "FourTapEffect"})");
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(10, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(graphics().TemporariesOut(), 0);
}

TEST_F(ImageEffectTest, ACameraWhoseComponentsHaveNoHookDrawsStraightIntoTheFrame) {
    LoadHalfWhite(R"(, {"type": "Plain"})");
    host().Step(2);
    EXPECT_EQ(graphics().TemporariesKept(), 0) << "no spare picture to find out whether it is an effect";
    EXPECT_PRED2(Near, Pixel(10, 80), (Color32{255, 255, 255, 255}));
    EXPECT_PRED2(Near, Pixel(kWidth - 10, 80), (Color32{0, 0, 0, 255}));
}

TEST_F(ImageEffectTest, AComponentThatDoesNotWriteItsDestinationIsNoEffect) {
    LoadHalfWhite(R"(, {"type": "IdleEffect"})");
    host().Step(3);
    // Three frames but one call: once the hook has left its destination unwritten, the component
    // is not asked again and the scene still reaches the frame.
    EXPECT_EQ(IdleEffect::calls, 1);
    EXPECT_PRED2(Near, Pixel(10, 80), (Color32{255, 255, 255, 255}));
    EXPECT_PRED2(Near, Pixel(kWidth - 10, 80), (Color32{0, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::test
