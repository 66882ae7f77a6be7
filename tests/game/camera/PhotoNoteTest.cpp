/*
 * Checks a note that shows the currently ordered toy and can be turned by dragging. The scene
 * prepares the assets, the order and the settings first and activates the note last, because the
 * note reads the current order when it is created. Drag tests press on the note, move the pointer
 * one frame at a time and compare the rotation of the note's parent. The toy's look is compared by
 * pointer, so the note must use the very same mesh and texture objects.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/PhotoNote.h"
#include "game/common/Order.h"
#include "game/state/Settings.h"
#include "tests/support/GameHost.h"

namespace {

// The ordered toy's template (its first child carries the look) and a note 3 units in front of the
// main camera, created once the order is current; the note turns its "Turner" parent.
struct NoteScene {
    engine::test::GameHost h;
    std::shared_ptr<engine::Mesh> toyMesh = std::make_shared<engine::Mesh>(engine::MakeQuad(1.0f));
    std::shared_ptr<engine::Texture> full =
        std::make_shared<engine::Texture>(4, 4, engine::Color32{9, 9, 9, 255});
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();

    // The order of steps matters: assets and the template exist before the scene that names them,
    // and the shared material and current order are set while the note is still inactive.
    // Activating it earlier would run its Awake without an order, which throws.
    NoteScene() {
        h.host.services().assets.Put<engine::Mesh>("meshes/toy", toyMesh);
        h.host.services().assets.Put<engine::Texture>("textures/full.png", full);
        h.host.WriteContent("templates/Toy.json", R"({"name": "Toy", "children": [
          {"name": "Body", "components": [{"type": "MeshFilter", "fields": {"mesh": {"asset": "meshes/toy"}}},
                                          {"type": "MeshCollider"}]}]})");
        h.host.LoadSceneJson(R"({"objects": [
          {"name": "Settings", "components": [{"type": "Settings"}]},
          {"name": "Order", "components": [{"type": "Order", "fields": {"model": {"template": "templates/Toy.json"},
                                                                         "fullTexture": {"asset": "textures/full.png"}}}]},
          {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -3]}, "components": [{"type": "Camera"}]},
          {"name": "Turner", "children": [
            {"name": "Note", "active": false, "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
              {"type": "MeshCollider"}, {"type": "PhotoNote", "fields": {"toRotate": {"ref": "Turner"}}}]}]}]})");
        // Assigned before activation so that the note starts from a material others could share,
        // which lets a test see whether that one is altered.
        h.host.Get<engine::MeshRenderer>("Turner/Note").SetSharedMaterial(shared);
        Settings::Of(h.host.scene()).SetCurrentOrder(&h.host.Get<Order>("Order"));
        h.host.Object("Turner/Note").SetActive(true);
        h.host.Step();
    }
    // The note turns the object named by toRotate, here its parent, so the rotation is read there
    // and not on the note.
    engine::Quat Turn() { return h.host.Object("Turner").transform().Rotation(); }
    void Frame(engine::Vec2 to) {
        h.host.Move(to);
        h.host.Step();
    }
};

// In degrees.
constexpr float kNoteEps = 0.01f;

}  // namespace

TEST(PhotoNote, WearsTheOrderedToysMeshesAndFinishedTextureOnItsOwnMaterial) {
    NoteScene s;
    EXPECT_EQ(s.h.host.Get<engine::MeshFilter>("Turner/Note").sharedMesh, s.toyMesh);
    EXPECT_EQ(s.h.host.Get<engine::MeshCollider>("Turner/Note").SharedMesh(), s.toyMesh);
    auto& rend = s.h.host.Get<engine::MeshRenderer>("Turner/Note");
    EXPECT_EQ(rend.material()->MainTexture(), s.full);
    // The finished texture must go on the note's own material instance. Written to the shared one,
    // it would appear on everything that uses it.
    EXPECT_EQ(s.shared->MainTexture(), nullptr);
}

TEST(PhotoNote, ADragTurnsOneDegreePerPixelSinceThePreviousFrameAndKeepsGoingOffTheNote) {
    NoteScene s;
    s.h.host.Press({270, 480});
    s.h.host.Step();
    s.Frame({300, 480});  // 30 px right: 30 degrees about its own (0, -1, 0)
    EXPECT_LT(engine::Angle(s.Turn(), engine::AngleAxis(-30, engine::kUp)), kNoteEps);
    s.Frame({320, 480});  // the next frame adds only its own 20 px
    EXPECT_LT(engine::Angle(s.Turn(), engine::AngleAxis(-50, engine::kUp)), kNoteEps);
    // From x 320 to -200 is 520 px to the left, so the angle goes from -50 to 470. The pointer is
    // outside the window, which shows that the drag needs no further hit on the note.
    s.Frame({-200, 480});  // far off the note: still turning, and without limit
    EXPECT_LT(engine::Angle(s.Turn(), engine::AngleAxis(-50 + 520, engine::kUp)), kNoteEps);
    s.h.host.Release();
    s.h.host.Step();
    // The button is up, so this move must leave the 470 degrees alone.
    s.Frame({0, 0});
    EXPECT_LT(engine::Angle(s.Turn(), engine::AngleAxis(470, engine::kUp)), kNoteEps);
}

TEST(PhotoNote, AVerticalDragTipsItAboutTheCamerasRightAxisPastUpsideDown) {
    NoteScene s;
    s.h.host.Press({270, 480});
    s.h.host.Step();
    // 200 is chosen to pass 180: a tilt limited to a half turn or less would end elsewhere.
    s.Frame({270, 680});  // 200 px up: 200 degrees about the camera's right, world x
    EXPECT_LT(engine::Angle(s.Turn(), engine::AngleAxis(200, engine::kRight)), kNoteEps);
}

TEST(PhotoNote, CreatedWithoutACurrentOrderFailsSayingWhy) {
    NoteScene s;
    Settings::Of(s.h.host.scene()).SetCurrentOrder(nullptr);
    auto& note = s.h.host.Object("Turner/Note");
    // The note already woke in the scene, with an order present. Calling Awake by hand repeats
    // that step without one and lets the exception reach the test directly.
    EXPECT_THROW(note.GetComponent<PhotoNote>()->Awake(), std::runtime_error);
}
