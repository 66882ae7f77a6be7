#pragma once
// The workshop's camera rig in miniature: a pivot at the origin with the main camera 3 units behind it
// (looking along +z, 40 degrees of view, painter and CamController on it), and a 0.5 x 0.5 toy on the
// "Painable" layer at the origin. On the 540 x 960 screen the toy covers about x 160..380,
// y 370..590; (50, 480) is off the toy.
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "game/camera/CamController.h"
#include "game/workshop/newTouchPainter.h"
#include "tests/support/GameHost.h"

namespace camera_test {

inline const engine::Vec2 kOnToy{270, 480};
inline const engine::Vec2 kOffToy{50, 480};

struct OrbitRig {
    engine::test::GameHost h;

    explicit OrbitRig(float fieldOfView = 40.0f, const std::string& extraObjects = "") {
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
          {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[0, 0, 1, 1]]}}]},
          {"name": "Pivot", "children": [
            {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]},
             "components": [{"type": "Camera", "fields": {"fieldOfView": )" +
                             std::to_string(fieldOfView) + R"(}},
                            {"type": "newTouchPainter"},
                            {"type": "CamController", "fields": {"point": {"ref": "Pivot"}}}]}]},
          {"name": "Toy", "tag": "Paintable", "layer": "Painable", "components": [{"type": "MeshFilter"}, {"type": "MeshCollider"}]})" +
                             extraObjects + "]}");
        h.host.Get<engine::MeshFilter>("Toy").SetSharedMesh(
            std::make_shared<engine::Mesh>(engine::MakeQuad(0.5f)));
        h.host.Step();
    }
    CamController& controller() { return h.host.Get<CamController>("Pivot/Main Camera"); }
    newTouchPainter& painter() { return h.host.Get<newTouchPainter>("Pivot/Main Camera"); }
    engine::Camera& camera() { return h.host.Get<engine::Camera>("Pivot/Main Camera"); }
    engine::Transform& pivot() { return h.host.Object("Pivot").transform(); }

    // Degrees between the pivot's rotation and the Euler angles (0, turn, tilt).
    float OffBy(float turn, float tilt) {
        return engine::Angle(pivot().Rotation(), engine::EulerToQuat({0, turn, tilt}));
    }

    void Press(engine::Vec2 at) {
        h.host.Press(at);
        h.host.Step();
    }
    void MoveTo(engine::Vec2 to) {
        h.host.Move(to);
        h.host.Step();
    }
    void Release() {
        h.host.Release();
        h.host.Step();
    }
};

}  // namespace camera_test
