// Rendered offscreen and read back.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/RenderError.h"
#include "engine/render/gl/SdlEventPump.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine::test {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// A camera on -z looking along +z at an object of the given components at the origin.
std::string SceneWith(const std::string& components, const std::string& camera = R"("position": [0, 0, -3])",
                      const std::string& background = "[0, 0, 1, 1]") {
    // The pieces are pasted into the JSON as they are: camera holds the members of a transform
    // without braces, and components a comma-separated list without brackets. The default
    // background is the blue that the tests compare with kBlue.
    return R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {)" +
           camera + R"(},
       "components": [{"type": "Camera", "fields": {"backgroundColor": )" +
           background + R"(}}]},
      {"name": "Thing", "components": [)" +
           components + R"(]}]})";
}

// Two components without surrounding brackets, so the piece fits into SceneWith and into a scene
// written out by hand.
constexpr const char* kRedCube = R"(
    {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
    {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/Red.json"}]}})";

class RenderTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        host().WriteContent("materials/Red.json", R"({"shader": "unlit", "color": [1, 0, 0, 1]})");
        // No colour is given, and the tests count on the default being white, so that a texture
        // shows its own colours.
        host().WriteContent("materials/White.json", R"({"shader": "unlit"})");
    }
    Camera& MainCamera() { return host().Get<Camera>("Camera"); }
    // The size of the offscreen picture, passed explicitly so that camera points and read-back
    // pixels use the same scale.
    Vec2 Screen() const { return {kWidth, kHeight}; }
    // Pixels lit by a white world text in front of a black background, after `frames` frames.
    int LitPixelsOfText(int frames) {
        host().LoadSceneJson(
            SceneWith(R"({"type": "TextMesh", "fields": {"text": "Привет", "characterSize": 0.6}})",
                      R"("position": [0, 0, -2])", "[0, 0, 0, 1]"));
        host().Step(frames);
        int lit = 0;
        // White on black makes the red channel a measure of brightness; glyph edges that are half
        // lit or less do not count.
        for (const Color32& p : Frame()) lit += p.r > 128 ? 1 : 0;
        return lit;
    }
};

TEST_F(RenderTest, ACubeInFrontOfTheCameraCoversTheCentre) {
    host().LoadSceneJson(SceneWith(kRedCube));
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), kRed);
    // The corner shows the background, so the red in the centre is the cube and not a picture
    // filled with red.
    EXPECT_PRED2(Near, Pixel(1, 1), kBlue);
}

TEST_F(RenderTest, ATexelPaintedOnANearestTextureShowsWhereItLiesInTheNextFrame) {
    host().LoadSceneJson(SceneWith(R"(
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/White.json"}]}})",
                                   R"("position": [0, 0, -2])"));
    auto texture = std::make_shared<Texture>(8, 8, Color32{255, 255, 255, 255});
    // With a smoothing filter the painted texel would blend with its white neighbours, and neither
    // colour check would be exact.
    texture->SetFilter(TextureFilter::Nearest);
    host().Get<MeshRenderer>("Thing").material()->SetMainTexture(texture);
    // This frame draws the texture while it is still white, so the later check shows that a change
    // reaches a texture already in use.
    host().Step(1);
    // The centre of texel (2, 5) of the quad that spans -0.5..0.5 in x and y.
    const Vec3 at = MainCamera().WorldToScreenPoint({2.5f / 8 - 0.5f, 5.5f / 8 - 0.5f, 0}, Screen());
    // The neighbour, texel (3, 5): 3.5 / 8 - 0.5 is -0.0625, against -0.1875 for the painted one,
    // both at y 0.1875.
    const Vec3 right = MainCamera().WorldToScreenPoint({3.5f / 8 - 0.5f, 5.5f / 8 - 0.5f, 0}, Screen());
    // Screen points are fractional; dropping the fraction gives the pixel that contains the point.
    const auto px = [](const Vec3& p) {
        return std::pair<int, int>(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_PRED2(Near, Pixel(px(at).first, px(at).second), kWhite);

    texture->SetPixel32(2, 5, {255, 0, 0, 255});
    // Apply follows the pixel write and precedes the step, so the next frame is the one that must
    // show the change.
    texture->Apply();
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(px(at).first, px(at).second), kRed);
    // The neighbour staying white shows that a single texel changed, and in the right place.
    EXPECT_PRED2(Near, Pixel(px(right).first, px(right).second), kWhite);
}

// A quad's front faces -z. Seen from behind it is not drawn unless its material is double-sided; a
// mirroring scale keeps its front.
TEST_F(RenderTest, MeshesShowTheirFrontFacesOnly) {
    host().WriteContent("materials/Both.json",
                        R"({"shader": "unlit", "color": [1, 0, 0, 1], "doubleSided": true})");
    // The camera text is the transform piece that SceneWith expects, and the material is a file
    // name without folder or extension.
    struct Case {
        const char* material;
        const char* camera;
        Vec3 scale;
        bool drawn;
    };
    // A camera at z 2 turned by 180 degrees looks back at the quad from behind. The scale of -1 in
    // x reverses the winding of the triangles on screen, so a renderer that did not allow for it
    // would drop the front instead of the back.
    for (const Case& c : {Case{"Red", R"("position": [0, 0, -2])", {1, 1, 1}, true},
                          Case{"Red", R"("position": [0, 0, 2], "rotation": [0, 180, 0])", {1, 1, 1}, false},
                          Case{"Both", R"("position": [0, 0, 2], "rotation": [0, 180, 0])", {1, 1, 1}, true},
                          Case{"Red", R"("position": [0, 0, -2])", {-1, 1, 1}, true}}) {
        host().LoadSceneJson(
            SceneWith(R"({"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/)" +
                          std::string(c.material) + R"(.json"}]}})",
                      c.camera));
        // The scene is loaded anew for each case, so a scale set here does not leak into the next
        // one.
        host().Object("Thing").transform().SetLocalScale(c.scale);
        host().Step(1);
        // A quad that is not drawn leaves the blue background in the centre.
        EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), c.drawn ? kRed : kBlue)
            << c.material << " " << c.camera;
    }
}

TEST_F(RenderTest, CyrillicWorldTextDrawsGlyphs) {
    EXPECT_GT(LitPixelsOfText(1), 60);
    // The log must be empty too: a font problem that still left some pixels lit would otherwise
    // pass.
    EXPECT_TRUE(host().LogLines().Lines().empty());
}

TEST_F(RenderTest, ADamagedFontIsOneWarningAndItsTextIsNotDrawn) {
    // The file is written before the text is loaded, so the text meets these bytes in place of a
    // usable font.
    host().WriteContent("fonts/DejaVuSans.ttf", std::string(4096, 'Z'));
    // Three frames, because a warning repeated on each frame would then be counted three times
    // instead of once.
    EXPECT_EQ(LitPixelsOfText(3), 0);
    int warnings = 0;
    for (const LogLine& line : host().LogLines().Lines())
        warnings += line.level == LogLevel::Warning && line.text.find("cannot be read") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// The ray through a screen point, and an object placed on it, must meet at that very pixel: this ties
// the camera's ray math to what the GL projection draws, with a turned and rolled camera.
TEST_F(RenderTest, TheRayThroughAScreenPointHitsWhatThatPixelShows) {
    host().LoadSceneJson(SceneWith(kRedCube, R"("position": [1, 2, -4], "rotation": [15, -20, 10])"));
    // The half puts the point at the centre of pixel (20, 120), well away from the picture's
    // centre, where errors in field of view, aspect or roll would hardly show.
    const Vec2 pixel(20.5f, 120.5f);
    const Ray ray = MainCamera().ScreenPointToRay(pixel, Screen());
    Transform& cube = host().Object("Thing").transform();
    cube.SetPosition(ray.At(5.0f));
    // The cube is shrunk to a tenth so that it covers the pixel but not the one 8 columns to the
    // right, which is checked below. At full size a ray that was slightly off could still hit it.
    cube.SetLocalScale(Vec3(0.1f));
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(20, 120), kRed);
    EXPECT_PRED2(Near, Pixel(28, 120), kBlue);
    // The same point is projected back through the camera's own math, which closes the circle
    // between ray, picture and projection.
    const Vec3 back = MainCamera().WorldToScreenPoint(ray.At(5.0f), Screen());
    EXPECT_NEAR(back.x, pixel.x, 1e-3);
    EXPECT_NEAR(back.y, pixel.y, 1e-3);
}

// Controls on a layer of their own, drawn by a second camera over the world's: the world's camera leaves
// that layer out, the controls' camera draws nothing else, and zooming the world's camera moves nothing
// of what the other one draws.
TEST_F(RenderTest, ASecondCameraDrawsItsLayerOverTheWorldAndIgnoresTheWorldsZoom) {
    // Mask 32 is bit 5, so the controls' camera draws layer 5 alone; -33 is every bit except that
    // one. Hidden is on layer 5 between the world's camera and the red cube, so it would turn the
    // centre white if that camera drew it. The controls' camera sits at y 100, far from the
    // world's objects, with the button 3 units ahead of it.
    host().LoadSceneJson(R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
       "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1], "cullingMask": -33}}]},
      {"name": "Controls", "transform": {"position": [0, 100, -3]},
       "components": [{"type": "Camera", "fields": {"depth": 1, "clearFlags": 1, "cullingMask": 32}}]},
      {"name": "World", "components": [)" +
                         std::string(kRedCube) + R"(]},
      {"name": "Hidden", "layer": 5, "transform": {"position": [0, 0, -1], "scale": [0.2, 0.2, 0.2]},
       "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/White.json"}]}}]},
      {"name": "Button", "layer": 5, "transform": {"position": [0, 99.6, 0], "scale": [0.5, 0.3, 0.1]},
       "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/White.json"}]}}]}]})");
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), kRed) << "the world's camera drew a control";
    // The button has to be projected through the controls' camera; the world's camera looks at y 0
    // and would give a point unrelated to where it is drawn.
    const Vec3 button = host().Get<Camera>("Controls").WorldToScreenPoint({0, 99.6f, 0}, Screen());
    EXPECT_PRED2(Near, Pixel(static_cast<int>(button.x), static_cast<int>(button.y)), kWhite);
    EXPECT_PRED2(Near, Pixel(1, 1), kBlue) << "the controls' camera cleared the world's picture";
    const std::vector<Color32> before = Frame();
    // Changes the zoom of the world's camera and nothing else, so a difference between the two
    // frames comes from this line.
    MainCamera().fieldOfView = 20.0f;
    host().Step(1);
    const std::vector<Color32> after = Frame();
    // The button spans x -0.25..0.25 and y 99.45..99.75 at 3 in front of its camera.
    const Camera& controls = host().Get<Camera>("Controls");
    // z -0.05 is the face nearest the camera, as the button is 0.1 deep around z 0. The world's
    // cube may show right beside it, so the compared area must not reach past this face.
    const Vec3 lo = controls.WorldToScreenPoint({-0.25f, 99.45f, -0.05f}, Screen()),
               hi = controls.WorldToScreenPoint({0.25f, 99.75f, -0.05f}, Screen());
    // Collects the pixels strictly inside the button. Starting one past the lower corner and
    // stopping before the upper one leaves out edge pixels, which may be only partly covered. The
    // frame is stored row by row, hence y * kWidth + x.
    const auto span = [&](const std::vector<Color32>& f) {
        std::vector<Color32> out;
        for (int y = static_cast<int>(lo.y) + 1; y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x) + 1; x < static_cast<int>(hi.x); ++x)
                out.push_back(f[static_cast<std::size_t>(y * kWidth + x)]);
        return out;
    };
    // Two empty spans would compare equal, so the area must hold a fair number of pixels before
    // the comparison means anything.
    ASSERT_GT(span(before).size(), 50u);
    EXPECT_EQ(span(before), span(after));
    // Without this a zoom that had no effect would let the test pass.
    EXPECT_NE(before, after) << "the zoom changed nothing";
}

// A camera clearing depth only draws over all that the cameras before it drew, however near; one that
// clears nothing shares the depth of the camera before it. Three cameras at one place: a red cube near
// the first, a white one farther for the second, a larger green one farther still for the third.
TEST_F(RenderTest, ADepthOnlyCameraDrawsOverNearerThingsAndOneClearingNothingSharesItsDepth) {
    host().WriteContent("materials/Green.json", R"({"shader": "unlit", "color": [0, 1, 0, 1]})");
    const auto camera = [](const char* name, int depth, int clear, int mask) {
        return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [0, 0, -3]},
            "components": [{"type": "Camera", "fields": {"depth": )" +
               std::to_string(depth) + R"(, "clearFlags": )" + std::to_string(clear) +
               R"(, "cullingMask": )" + std::to_string(mask) + R"(, "backgroundColor": [0, 0, 1, 1]}}]})";
    };
    const auto cube = [](const char* name, int layer, float z, float scale, const char* material) {
        return std::string(R"({"name": ")") + name + R"(", "layer": )" + std::to_string(layer) +
               R"(, "transform": {"position": [0, 0, )" + std::to_string(z) + R"(], "scale": [)" +
               std::to_string(scale) + ", " + std::to_string(scale) + ", " + std::to_string(scale) + R"(]},
            "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Cube.mesh"}}},
              {"type": "MeshRenderer", "fields": {"materials": [{"asset": "materials/)" +
               material + R"(.json"}]}}]})";
    };
    host().LoadSceneJson(R"({"objects": [)" + camera("World", 0, 0, 1) + "," + camera("Over", 1, 1, 32) +
                         "," + camera("After", 2, 2, 64) + "," + cube("Near", 0, -2, 0.4f, "Red") + "," +
                         cube("Far", 5, 3, 2, "White") + "," + cube("Farther", 6, 6, 5, "Green") + "]}");
    host().Step(1);
    EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), kWhite)
        << "the nearer red cube hid the second camera's";
    // Past the white cube's edge (a third of the height across) but inside the green one's.
    EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2 + 40), (Color32{0, 255, 0, 255}));
    EXPECT_PRED2(Near, Pixel(1, 1), kBlue);
}

// Each frame starts from nothing of the last one: from the first camera's background when that camera
// clears to it, else from black. A cube drawn in one frame and moved away must not stay in the next.
TEST_F(RenderTest, EachFrameStartsFromTheFirstCamerasBackgroundOrBlack) {
    const struct {
        int clearFlags;
        Color32 background;
    } cases[] = {{0, kBlue}, {1, Color32{0, 0, 0, 255}}, {2, Color32{0, 0, 0, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("clearFlags " + std::to_string(c.clearFlags));
        host().LoadSceneJson(R"({"objects": [
          {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
           "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1], "clearFlags": )" +
                             std::to_string(c.clearFlags) + R"(}}]},
          {"name": "Thing", "components": [)" +
                             std::string(kRedCube) + "]}]}");
        host().Step(1);
        ASSERT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), kRed);
        EXPECT_PRED2(Near, Pixel(1, 1), c.background);
        host().Object("Thing").transform().SetPosition({0, 100, 0});
        host().Step(1);
        EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), c.background) << "the last frame's cube stayed";
    }
}

// A plain surface of exactly the camera's background still hides what lies behind it, and hides nothing in
// front of it; one of another colour shows that colour.
TEST_F(RenderTest, ASurfaceOfTheBackgroundsColourHidesWhatIsBehindIt) {
    const struct {
        const char* color;
        float z;
        Color32 centre;
    } cases[] = {{"[0, 0, 1, 1]", -1, kBlue},
                 {"[0, 0, 0.5, 1]", -1, Color32{0, 0, 128, 255}},
                 {"[0, 0, 1, 1]", 2, kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.color) + " at z " + std::to_string(c.z));
        // A file a case, as a loaded material stays loaded.
        const std::string material = "materials/Plain" + std::to_string(&c - cases) + ".json";
        host().WriteContent(material, std::string(R"({"shader": "unlit", "color": )") + c.color + "}");
        host().LoadSceneJson(R"({"objects": [
          {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
           "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]},
          {"name": "Thing", "components": [)" +
                             std::string(kRedCube) + R"(]},
          {"name": "Cover", "transform": {"position": [0, 0, )" +
                             std::to_string(c.z) + R"(], "scale": [0.5, 0.5, 1]}, "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/Quad.mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": ")" +
                             material + R"("}]}}]}]})");
        host().Step(1);
        EXPECT_PRED2(Near, Pixel(kWidth / 2, kHeight / 2), c.centre);
        EXPECT_PRED2(Near, Pixel(1, 1), kBlue);
    }
}

TEST_F(RenderTest, AScreenshotIsAPngOfTheLastFrameTopRowFirst) {
    host().LoadSceneJson(SceneWith(kRedCube));
    // Moved up by 1, the cube leaves the lower part of the picture blue, which makes top and
    // bottom tell apart.
    host().Object("Thing").transform().SetPosition({0, 1, 0});
    host().Step(1);
    const auto file = host().ContentRoot() / "shot.png";
    ASSERT_TRUE(SaveScreenshot(host().services(), file));
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so the lookup below can count on four bytes per
    // pixel; n receives the file's own channel count.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    const auto at = [&](int x, int y) {
        const unsigned char* p =
            data +
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Row 10 of the decoded file is near the top. A file written bottom row first would show blue
    // here and red in the check that follows.
    EXPECT_PRED2(Near, at(kWidth / 2, 10), kRed);
    EXPECT_PRED2(Near, at(kWidth / 2, kHeight - 10), kBlue);
    stbi_image_free(data);
}

TEST(WindowRendering, WithoutADisplayAWindowIsRefusedPointingToHeadless) {
    // With a display present a window could really open, and there would be no refusal to test.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "a display is present";
    // This variable can choose a video driver that needs no display, and the refusal would then
    // not happen. Unsetting it affects the whole process.
    unsetenv("SDL_VIDEODRIVER");
    TestHost host;
    try {
        InstallRendering(host.host(), RenderMode::Window);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        ADD_FAILURE() << "a window opened without a display";
    } catch (const DisplayUnavailable& e) {
        // The message has to name the option that lets the user run without a display.
        EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
    }
}

TEST(WindowRendering, F11AndAltEnterToggleFullScreenAndNothingElseDoes) {
    // Builds a key press by hand, so the rule is tested without a window or an event queue. The
    // fields not set here stay zero.
    const auto key = [](SDL_Keycode sym, Uint16 mod, bool repeat = false) {
        SDL_KeyboardEvent k{};
        k.type = SDL_KEYDOWN;
        k.keysym.sym = sym;
        k.keysym.mod = mod;
        k.repeat = repeat ? 1 : 0;
        return k;
    };
    EXPECT_TRUE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_F11, KMOD_NONE)));
    // Each Alt key and each Enter key appears once: left Alt with the main Enter, right Alt with
    // the one on the keypad.
    EXPECT_TRUE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_RETURN, KMOD_LALT)));
    EXPECT_TRUE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_KP_ENTER, KMOD_RALT)));
    // Enter alone and Alt with another key must both fail, which shows that the two conditions are
    // needed together.
    EXPECT_FALSE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_RETURN, KMOD_NONE)));
    EXPECT_FALSE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_a, KMOD_LALT)));
    // A held key sends repeated presses; accepting them would flip the window back and forth.
    EXPECT_FALSE(gl::SdlEventPump::TogglesFullscreen(key(SDLK_F11, KMOD_NONE, true)))
        << "a held key toggles once";
}

TEST(NullRendering, AScreenshotFailsAndSaysWhy) {
    TestHost host;
    InstallRendering(host.host(), RenderMode::Null);
    host.LoadSceneJson(R"({"objects": []})");
    // A frame is run first, so the refusal is not merely due to there being no frame yet.
    host.Step(1);
    EXPECT_FALSE(SaveScreenshot(host.services(), host.ContentRoot() / "shot.png"));
    EXPECT_TRUE(host.LogLines().Contains(LogLevel::Error, "no screenshot"));
    // A failed screenshot must leave no file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(host.ContentRoot() / "shot.png"));
}

}  // namespace
}  // namespace engine::test
