// Presses on colliders through the main camera, driven by scripted input as in a headless run.
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/physics/PointerPressSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenDraw.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/physics/TestMeshes.h"

namespace physics_test {
namespace {

// Every probe's calls, also those of probes that are gone.
std::string& Journal() {
    static std::string all;
    return all;
}

// Writes down the presses its object gets.
class PressProbe : public engine::Component {
public:
    std::string calls;
    bool failOnDown = false;

    void OnMouseDown() override {
        Note("down ");
        if (failOnDown) throw std::runtime_error("broken button");
    }
    void OnMouseDrag() override { Note("drag "); }
    void OnMouseUp() override { Note("up "); }
    void Note(const char* what) {
        calls += what;
        Journal() += what;
    }
    static void Describe(engine::TypeBuilder<PressProbe>& t) {
        t.Field("failOnDown", &PressProbe::failOnDown);
    }
};

// A camera at z = -10 looking along +z; a quad mesh at the origin that two probes listen on; a box on
// the "Ignore Raycast" layer to the right.
const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera"}]},
  {"name": "Toy", "components": [
    {"type": "MeshFilter", "fields": {"mesh": {"asset": "meshes/quad"}}},
    {"type": "MeshCollider"},
    {"type": "PressProbe", "fields": {"failOnDown": true}},
    {"type": "PressProbe"}]},
  {"name": "Hidden", "layer": "Ignore Raycast", "transform": {"position": [3, 0, 0]},
   "components": [{"type": "BoxCollider"}, {"type": "PressProbe"}]}
]})";

class Presses : public PhysicsTest {
protected:
    Presses()
        : PhysicsTest([](engine::TypeRegistry& r) {
              auto b = r.Register<PressProbe>("PressProbe");
              PressProbe::Describe(b);
          }) {
        host.services().assets.Put<engine::Mesh>("meshes/quad", Quad());
    }
    // Loads the scene and runs `frames` frames of the scripted events (frames count from 0).
    void Run(const char* events, int frames) {
        host.host().AddSystem(std::make_unique<engine::ScriptedInput>(
            engine::ScriptedInput::Parse(nlohmann::json::parse(events))));
        host.LoadSceneJson(kScene);
        host.Step(frames);
    }
    const std::string& Calls(const std::string& path, int which = 0) {
        return host.Object(path).GetComponents<PressProbe>().at(static_cast<std::size_t>(which))->calls;
    }
};

TEST_F(Presses, AScriptedPressOnAMeshColliderReachesItsComponents) {
    Run(R"({"events": [{"frame": 1, "type": "press", "object": "Toy"}, {"frame": 3, "type": "release"}]})",
        5);
    EXPECT_EQ(Calls("Toy", 1), "down drag up ");
    EXPECT_EQ(Calls("Toy", 0), "down drag up ");  // its failure did not stop the others
    EXPECT_EQ(LogCount(engine::LogLevel::Error, "broken button"), 1);
}

TEST_F(Presses, TheReleaseArrivesWhereverThePointerHasGone) {
    Run(R"({"events": [{"frame": 0, "type": "press", "object": "Toy"},
                       {"frame": 1, "type": "move", "x": 5, "y": 5},
                       {"frame": 2, "type": "release"}]})",
        4);
    EXPECT_EQ(Calls("Toy", 1), "down drag up ");
}

TEST_F(Presses, APressAndReleaseInOneFrameSendsBoth) {
    Run(R"({"events": [{"frame": 0, "type": "press", "object": "Toy"}, {"frame": 0, "type": "release"}]})",
        2);
    EXPECT_EQ(Calls("Toy", 1), "down up ");
}

TEST_F(Presses, APressBesideEveryColliderOrOnIgnoreRaycastReachesNoOne) {
    Run(R"({"events": [{"frame": 0, "type": "press", "x": 5, "y": 5}, {"frame": 1, "type": "release"},
                       {"frame": 2, "type": "press", "object": "Hidden"}, {"frame": 3, "type": "release"}]})",
        5);
    EXPECT_EQ(Calls("Toy", 1), "");
    EXPECT_EQ(Calls("Hidden"), "");
}

TEST_F(Presses, APressedObjectThatIsDestroyedHearsNoMore) {
    Run(R"({"events": [{"frame": 0, "type": "press", "object": "Toy"}, {"frame": 3, "type": "release"}]})",
        1);
    EXPECT_EQ(Calls("Toy", 1), "down ");
    engine::Ref<GameObject> toy(&host.Object("Toy"));
    host.scene().Destroy(*toy);
    Journal().clear();
    host.Step(4);  // the object lives to the end of the destruction frame, but hears nothing then
    EXPECT_FALSE(toy);
    EXPECT_EQ(Journal(), "");
}

// Controls on layer 5, drawn by a second camera over the world's, far from the world; layer 6 is drawn by
// neither camera.
const char* kTwoCameras = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "fields": {"cullingMask": -97}}]},
  {"name": "Toy", "components": [{"type": "BoxCollider", "fields": {"size": [6, 6, 0.1]}}, {"type": "PressProbe"}]},
  {"name": "Hidden", "layer": 6, "transform": {"position": [0, 0, -5]},
   "components": [{"type": "BoxCollider"}, {"type": "PressProbe"}]},
  {"name": "Controls", "transform": {"position": [0, 100, 0]}, "children": [
    {"name": "Eye", "transform": {"position": [0, 0, -10]},
     "components": [{"type": "Camera", "fields": {"depth": 1, "clearFlags": 1, "cullingMask": 32}}]},
    {"name": "Button", "layer": 5, "transform": {"position": [1.5, 1.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 0.1]}}, {"type": "PressProbe"}]}]}
]})";

// A press goes to what shows on top at its point, and a scripted press on a control aims through the
// camera that draws it. Nothing on layer 6 can be pressed, even right in front of the world's camera.
TEST_F(Presses, APressGoesToTheCameraDrawnOnTopAndOnlyToWhatThatCameraDraws) {
    host.host().AddSystem(std::make_unique<
                          engine::ScriptedInput>(engine::ScriptedInput::Parse(nlohmann::json::parse(
        R"({"events": [{"frame": 0, "type": "press", "object": "Controls/Button"}, {"frame": 1, "type": "release"},
                       {"frame": 2, "type": "press", "object": "Toy"}, {"frame": 3, "type": "release"},
                       {"frame": 4, "type": "press", "object": "Hidden"}, {"frame": 5, "type": "release"}]})"))));
    host.LoadSceneJson(kTwoCameras);
    host.Step(2);
    EXPECT_EQ(Calls("Controls/Button"), "down up ");
    EXPECT_EQ(Calls("Toy"), "") << "the control lies over the toy there";
    EXPECT_EQ(Calls("Hidden"), "");
    host.Step(2);
    EXPECT_EQ(Calls("Toy"), "down up ") << "beside the control the press reaches the world";
    host.Step(2);
    EXPECT_EQ(Calls("Hidden"), "") << "the world's camera picked what it does not draw";
}

// Whatever a screen overlay (the user interface) takes never reaches a collider beneath it.
TEST_F(Presses, APressThatAnOverlayTakesReachesNoCollider) {
    auto& overlays = host.services().Add(std::make_unique<engine::OverlayPasses>());
    overlays.AddHitTest([](const engine::Scene&, const engine::Vec2& p) { return p.x < 270; });
    Run(R"({"events": [{"frame": 0, "type": "press", "x": 260, "y": 480}, {"frame": 1, "type": "release"},
                       {"frame": 2, "type": "press", "x": 280, "y": 480}, {"frame": 3, "type": "release"}]})",
        2);
    EXPECT_EQ(Calls("Toy", 1), "");
    host.Step(2);
    EXPECT_EQ(Calls("Toy", 1), "down up ");
}

// Who took a press is kept from its press frame to its release frame: the world's camera is told to leave
// a press on a control of the camera drawn over it, or on an overlay, and neither camera a press on the
// world or on nothing.
struct OwnerCase {
    const char* name;
    const char* press;  // a scripted press event at frame 0
    bool overWorld, overControls;
};

class PressOwner : public Presses, public testing::WithParamInterface<OwnerCase> {};

TEST_P(PressOwner, IsKeptUntilTheReleaseFrame) {
    const OwnerCase& c = GetParam();
    auto& overlays = host.services().Add(std::make_unique<engine::OverlayPasses>());
    overlays.AddHitTest([](const engine::Scene&, const engine::Vec2& p) { return p.x > 480 && p.y > 880; });
    const std::string events =
        std::string(R"({"events": [)") + c.press +
        R"(, {"frame": 2, "type": "move", "dx": 30, "dy": 0}, {"frame": 3, "type": "release"}]})";
    host.host().AddSystem(
        std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::Parse(nlohmann::json::parse(events))));
    host.LoadSceneJson(kTwoCameras);
    const auto& presses = host.services().Get<engine::PointerPresses>();
    const auto& world = host.Get<engine::Camera>("Camera");
    const auto& controls = host.Get<engine::Camera>("Controls/Eye");
    for (int frame = 0; frame < 5; ++frame) {
        host.Step();
        const bool during = frame <= 3;
        EXPECT_EQ(presses.TakenOver(world), during && c.overWorld) << "frame " << frame;
        EXPECT_EQ(presses.TakenOver(controls), during && c.overControls) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PressOwner,
    testing::Values(
        OwnerCase{"OnAControl", R"({"frame": 0, "type": "press", "object": "Controls/Button"})", true, false},
        OwnerCase{"OnTheWorld", R"({"frame": 0, "type": "press", "object": "Toy"})", false, false},
        OwnerCase{"OnNothing", R"({"frame": 0, "type": "press", "x": 5, "y": 5})", false, false},
        OwnerCase{"OnAnOverlay", R"({"frame": 0, "type": "press", "x": 500, "y": 900})", true, true}),
    [](const testing::TestParamInfo<OwnerCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace physics_test
