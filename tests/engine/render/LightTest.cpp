// Lights: what the lit shader is given, what it draws (rendered offscreen and read back), and that every
// program of the backend also builds on an OpenGL ES 3.0 context.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Light.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/RenderError.h"
#include "tests/engine/render/OffscreenFixture.h"

namespace engine::test {
namespace {

std::string LightObject(const std::string& name, const std::string& rotation, const std::string& fields,
                        bool enabled = true) {
    return R"({"name": ")" + name + R"(", "transform": {"rotation": )" + rotation +
           R"(}, "components": [{"type": "Light", "enabled": )" + (enabled ? "true" : "false") +
           R"(, "fields": {)" + fields + "}}]}";
}

TEST(FindLight, LightsAddUpInSceneOrderAndDisabledOnesAndThosePastTheLastSlotAreLeftOut) {
    TestHost::Registrar registrar;
    TestHost host(registrar);
    std::string objects = LightObject("Off", "[0, 0, 0]", R"("intensity": 5)", false);
    for (int i = 0; i < kMaxLights + 1; ++i)
        objects +=
            ", " + LightObject("L" + std::to_string(i), "[0, " + std::to_string(90 * i) + ", 0]",
                               R"("intensity": 0.5, "color": [1, 0.5, 0, 1], "ambient": [0.1, 0.2, 0.3, 1])");
    host.LoadSceneJson(R"({"objects": [)" + objects + "]}");
    const LightSetup s = FindLight(host.scene());
    ASSERT_EQ(s.count, kMaxLights);
    for (int i = 0; i < kMaxLights; ++i) {
        const auto& l = s.lights[static_cast<std::size_t>(i)];
        const float a = glm::radians(90.0f * static_cast<float>(i));
        EXPECT_NEAR(glm::distance(l.direction, Vec3(std::sin(a), 0, std::cos(a))), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(glm::distance(l.color, Vec3(0.5f, 0.25f, 0)), 0.0f, 1e-6f) << i;
    }
    EXPECT_NEAR(glm::distance(s.ambient, Vec3(0.4f, 0.8f, 1.2f)), 0.0f, 1e-5f) << "the ambients of the four";
}

TEST(FindLight, WithoutAnEnabledLightASoftOneFromAboveLightsTheScene) {
    TestHost::Registrar registrar;
    TestHost host(registrar);
    host.LoadSceneJson(R"({"objects": [)" + LightObject("Off", "[0, 0, 0]", "", false) + "]}");
    const LightSetup s = FindLight(host.scene());
    ASSERT_EQ(s.count, 1);
    EXPECT_LT(s.lights[0].direction.y, -0.5f) << "it shines downward";
    EXPECT_NEAR(glm::length(s.lights[0].direction), 1.0f, 1e-5f);
    EXPECT_GT(s.ambient.x, 0.0f);
    EXPECT_EQ(s.lights[1].color, Vec3(0.0f)) << "the other slots are dark";
}

// A lit face looking at the camera (on -z, looking along +z), filling the view, under the given lights.
class LitRenderTest : public OffscreenTest {
protected:
    Color32 CentreOf(const std::string& lights, const std::string& colour, const std::string& mesh = "Quad",
                     const std::string& scale = "[4, 4, 4]", int x = kWidth / 2) {
        // A file of its own for each colour: a material file loads once.
        const std::string material = "materials/Lit" + std::to_string(++materials_) + ".json";
        host().WriteContent(material, R"({"shader": "lit", "color": )" + colour + "}");
        host().LoadSceneJson(R"({"objects": [
          {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
           "components": [{"type": "Camera", "fields": {"backgroundColor": [0, 0, 1, 1]}}]},
          {"name": "Face", "transform": {"scale": )" +
                             scale + R"(}, "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"asset": "builtin/)" +
                             mesh + R"(.mesh"}}},
            {"type": "MeshRenderer", "fields": {"materials": [{"asset": ")" +
                             material + R"("}]}}]})" + lights + "]}");
        host().Step(1);
        return Pixel(x, kHeight / 2);
    }
    int materials_ = 0;
};

// Light travelling +z falls square on the face; travelling -z it comes from behind.
const std::string kSquare = "[0, 0, 0]", kBehind = "[0, 180, 0]";

struct LitCase {
    const char* what;
    std::string lights;
    std::string colour;
    std::uint8_t expected;  // each channel, sRGB
};

TEST_F(LitRenderTest, LightAddsUpInLinearLightAndTheFaceShowsItsSrgbValueInFullLight) {
    const LitCase cases[] = {
        {"full light shows the colour's own value",
         ", " + LightObject("L", kSquare, R"("intensity": 1, "ambient": [0, 0, 0, 1])"), "[0.5, 0.5, 0.5, 1]",
         128},
        {"half the light is 0.735 in sRGB, not half",
         ", " + LightObject("L", kSquare, R"("intensity": 0.5, "ambient": [0, 0, 0, 1])"), "[1, 1, 1, 1]",
         188},
        {"ambient adds to the direct light",
         ", " + LightObject("L", kSquare, R"("intensity": 0.25, "ambient": [0.25, 0.25, 0.25, 1])"),
         "[1, 1, 1, 1]", 188},
        {"two lights add up",
         ", " + LightObject("A", kSquare, R"("intensity": 0.3, "ambient": [0, 0, 0, 1])") + ", " +
             LightObject("B", kSquare, R"("intensity": 0.2, "ambient": [0, 0, 0, 1])"),
         "[1, 1, 1, 1]", 188},
        {"a light from behind adds nothing",
         ", " + LightObject("L", kBehind, R"("intensity": 1, "ambient": [0.214, 0.214, 0.214, 1])"),
         "[1, 1, 1, 1]", 128},
        {"light past full is white, not wrapped round", ", " + LightObject("L", kSquare, R"("intensity": 3)"),
         "[1, 1, 1, 1]", 255},
    };
    for (const LitCase& c : cases) {
        const Color32 p = CentreOf(c.lights, c.colour);
        EXPECT_PRED2(Near, p, (Color32{c.expected, c.expected, c.expected, 255})) << c.what;
    }
}

// A sphere squashed toward the camera is a disc whose surface faces the camera nearly everywhere: light
// from the side barely touches it, however much its unsquashed normals lean.
TEST_F(LitRenderTest, AStretchedMeshIsLitAsItsSurfaceFaces) {
    const std::string side =
        ", " + LightObject("L", "[0, 90, 0]", R"("intensity": 1, "ambient": [0, 0, 0, 1])");
    const Color32 offCentre =
        CentreOf(side, "[1, 1, 1, 1]", "Sphere", "[2.4, 2.4, 0.1]", kWidth / 2 - kWidth / 4);
    EXPECT_LT(offCentre.r, 90) << "lit as if the disc leaned toward the light";
    EXPECT_GT(offCentre.r, 0) << "the disc is drawn there";
}

// The desktop build runs the programs as GLSL 3.30; phones and browsers will run the same bodies as GLSL
// ES 3.00. Mesa offers an ES 3.0 context offscreen, so every body is built there too.
TEST(GlesShaders, EveryProgramBuildsOnAnEs3Context) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
    }
    SDL_GL_MakeCurrent(window, context);
    EXPECT_FALSE(epoxy_is_desktop_gl());
    struct Body {
        std::string name, vertex, fragment;
    };
    std::vector<Body> programs = {{"Color", gl::kColorVertex, gl::kColorFragment},
                                  {"Copy", gl::kBlitVertex, gl::kCopyFragment},
                                  {"FourTap", gl::kBlitVertex, gl::FourTapFragment("")}};
    for (const bool textured : {true, false}) {
        programs.push_back({"Unlit", gl::kMeshVertex, gl::UnlitFragment(textured)});
        for (int n = 1; n <= kMaxLights; ++n)
            programs.push_back({"Lit" + std::to_string(n), gl::kMeshVertex, gl::LitFragment(n, textured)});
    }
    for (const Body& p : programs) {
        try {
            gl::Program program(p.name, p.vertex, p.fragment);
        } catch (const RenderError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_GL_ResetAttributes();
}

}  // namespace
}  // namespace engine::test
