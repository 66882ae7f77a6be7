#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/TutorialObject.h"
#include "game/state/Languages.h"
#include "game/state/Settings.h"
#include "game/workshop/Buttons3d.h"
#include "game/workshop/EnableObject.h"
#include "tests/support/GameHost.h"

using engine::test::GameHost;

namespace {
const char* kButtonsScene = R"({"objects": [
  {"name": "Settings", "components": [{"type": "Settings", "fields": {"palletes": [{"ref": "P"}]}}, {"type": "TextureController"}]},
  {"name": "P", "components": [{"type": "Pallete", "fields": {"colors": [[1, 0, 0, 1]]}}]},
  {"name": "ModelPosition"},
  {"name": "Button", "transform": {"position": [1, 2, 3]}, "components": [{"type": "Buttons3d", "fields": {
      "forceToPush": [0, -0.1, 0],
      "events": [{"target": "Settings", "component": "Settings", "call": "ChangeLanguage", "args": [1]}]}}]},
  {"name": "Notepad", "components": [{"type": "Animator", "fields": {"flags": [{"name": "Show", "value": false}]}}]},
  {"name": "Step", "active": false, "components": [{"type": "TutorialObject", "fields": {"index": 3}}]},
  {"name": "Enabler", "components": [{"type": "EnableObject", "fields": {"events": [
      {"target": "Settings", "component": "Settings", "call": "ChangeLanguage", "args": [1]}]}}]}
]})";
}  // namespace

TEST(Buttons3d, PushesWhileHeldAndRunsItsEventsOnRelease) {
    GameHost h;
    h.host.LoadSceneJson(kButtonsScene);
    h.host.Step();
    auto& b = h.host.Get<Buttons3d>("Button");
    b.OnMouseDown();
    // The push is added to the resting place: 2 - 0.1 = 1.9.
    EXPECT_NEAR(h.host.Object("Button").transform().LocalPosition().y, 1.9f, 1e-6f);
    // The events must not have run yet. The file is looked for first, so that the value is only
    // loaded when there is one.
    EXPECT_FALSE(h.Data().Exists("Language.dat") &&
                 h.Plain().LoadObject<Languages>("Language") == Languages::Russian);
    b.OnMouseUp();
    // The comparison is exact, so the button has to return to the very place it started from,
    // without a rounding error.
    EXPECT_EQ(h.host.Object("Button").transform().LocalPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);
}

TEST(Buttons3d, CountsOrdersAndTogglesTheNotepad) {
    GameHost h;
    h.host.LoadSceneJson(kButtonsScene);
    auto& b = h.host.Get<Buttons3d>("Button");
    b.AddOrderCount();
    EXPECT_EQ(h.Plain().LoadObject<int>("OrderCount"), 1);
    b.AddOrderCount();
    EXPECT_EQ(h.Plain().LoadObject<int>("OrderCount"), 2);
    ASSERT_TRUE(h.Drain());
    h.Data().Write("OrderCount.dat", std::vector<std::uint8_t>{1, 2, 3});
    b.AddOrderCount();  // any failure counts as absent
    EXPECT_EQ(h.Plain().LoadObject<int>("OrderCount"), 1);
    auto& notepad = h.host.Get<engine::Animator>("Notepad");
    const bool first = notepad.GetBool("Show");
    b.ShowNotepad(&h.host.Object("Notepad"));
    EXPECT_NE(notepad.GetBool("Show"), first);
    b.ShowNotepad(&h.host.Object("Notepad"));
    EXPECT_EQ(notepad.GetBool("Show"), first);
}

TEST(Buttons3d, ContinueTutorialShowsOnlyStepsNotDone) {
    GameHost h;
    h.host.LoadSceneJson(kButtonsScene);
    auto& b = h.host.Get<Buttons3d>("Button");
    // A button without a tutorial step passes null, which must do no harm.
    b.ContinueTutorial(nullptr);
    // The key is made of "Tutorial" and the step's index, 3. A value of 1 marks the step as done
    // and keeps it hidden; 0 lets it appear.
    h.Prefs().SetInt("Tutorial3", 1);
    b.ContinueTutorial(&h.host.Object("Step"));
    EXPECT_FALSE(h.host.Object("Step").ActiveSelf());
    h.Prefs().SetInt("Tutorial3", 0);
    b.ContinueTutorial(&h.host.Object("Step"));
    EXPECT_TRUE(h.host.Object("Step").ActiveSelf());
}

TEST(Buttons3d, SaveTextureRecordsTheToyAndDestroyModelWipesAndRemovesIt) {
    GameHost h;
    h.host.LoadSceneJson(kButtonsScene);
    // The renderer sits on the toy's first child and not on its root, and the model hangs under
    // ModelPosition, where the button looks for it.
    h.host.WriteContent("templates/Toy.json",
                        R"({"name": "Toy", "children": [{"name": "default", "components": [{"type": "MeshRenderer"}]}]})");
    auto toy = h.host.services().loader.LoadTemplate("templates/Toy.json");
    auto& model = h.host.scene().Instantiate(*toy, &h.host.Object("ModelPosition").transform());
    auto tex = std::make_shared<engine::Texture>(4, 4, engine::Color32{9, 9, 9, 255});
    auto mat = std::make_shared<engine::Material>();
    mat->SetMainTexture(tex);
    model.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
    Settings& s = h.host.Get<Settings>("Settings");
    // The white default differs from the painted grey of 9, so a wiped pixel can be told from an
    // untouched one.
    s.defaultTexture = std::make_shared<engine::Texture>(4, 4, engine::Color32{255, 255, 255, 255});
    auto& b = h.host.Get<Buttons3d>("Button");
    b.SaveTexture();
    EXPECT_EQ(s.lastPaintedTexture, tex);
    b.DestroyModel();
    // The wipe writes into the painted texture itself, so it shows through the pointer the test
    // still holds after the model is destroyed.
    EXPECT_EQ(tex->GetPixel32(2, 2), (engine::Color32{255, 255, 255, 255}));
    // The model leaves the hierarchy by the next step, so the children are counted only after it.
    h.host.Step();
    EXPECT_EQ(h.host.Object("ModelPosition").transform().ChildCount(), 0);
    b.SaveTexture();  // nothing under the anchor: the record stays
    EXPECT_EQ(s.lastPaintedTexture, tex);
}

TEST(EnableObject, FiresAtStartOnlyAfterMinusOne) {
    GameHost h;
    h.host.LoadSceneJson(kButtonsScene);
    h.host.Step();
    // With no number set, the enabler's events stay silent and the language of the first start
    // remains.
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::English);
    // The number is set on a component that the next load replaces, so it has to outlast the scene
    // to have an effect.
    h.host.Get<EnableObject>("Enabler").SetInt(-1);
    h.host.LoadSceneJson(kButtonsScene);
    h.host.Step();
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::Russian);
    // Back to English first: otherwise the Russian left from the last round would look like
    // another firing.
    h.host.Get<Settings>("Settings").ChangeLanguage(0);
    h.host.Get<EnableObject>("Enabler").SetInt(0);
    h.host.LoadSceneJson(kButtonsScene);
    h.host.Step();
    EXPECT_EQ(h.Plain().LoadObject<Languages>("Language"), Languages::English);
}
