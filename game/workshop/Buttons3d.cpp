/*
 * Moves a workbench button under the mouse and implements the actions its events can trigger.
 * Start records the resting place, a press shifts the button, and a release runs the events before
 * putting it back. The actions on the toy find it through the anchor in Settings, using
 * PaintedModels and MainTextureOf, while the others work on the saves, the scene service or the
 * object passed in.
 */
#include "game/workshop/Buttons3d.h"

#include "engine/platform/Storage.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "game/common/Saturating.h"
#include "game/presentation/TutorialObject.h"
#include "game/state/SaveStores.h"
#include "game/state/Settings.h"
#include "game/workshop/SetPallete.h"
#include "game/workshop/TextureController.h"

void Buttons3d::Start() {
    _settings = &Settings::Of(scene());
    startPosition = transform().LocalPosition();
}

void Buttons3d::OnMouseDown() {
    if (changePosition) transform().SetLocalPosition(transform().LocalPosition() + forceToPush);
}

void Buttons3d::OnMouseUp() {
    events.Invoke();
    // Restores the recorded position instead of subtracting forceToPush, so neither rounding nor a
    // repeated press leaves the button displaced.
    if (changePosition) transform().SetLocalPosition(startPosition);
}

// The toy models under the workbench anchor whose first child is named "default".
static std::vector<engine::GameObject*> PaintedModels(Settings& s) {
    // The result holds the "default" children, not the models above them, because MainTextureOf
    // looks for the renderer on that child. It is empty when there is no anchor.
    std::vector<engine::GameObject*> out;
    if (!s.modelPosition) return out;
    for (engine::Transform* c : s.modelPosition->transform().Children())
        if (c->ChildCount() > 0 && c->GetChild(0)->gameObject().Name() == "default")
            out.push_back(&c->GetChild(0)->gameObject());
    return out;
}

// Returns null when the renderer, the material or the texture is missing, so callers must check
// before dereferencing.
static std::shared_ptr<engine::Texture> MainTextureOf(engine::GameObject& o) {
    auto* r = o.GetComponent<engine::MeshRenderer>();
    auto m = r ? r->sharedMaterial() : nullptr;
    return m ? m->MainTexture() : nullptr;
}

void Buttons3d::SaveTexture() {
    Settings& s = Settings::Of(scene());
    // With several models the last one wins, and with none the previously recorded texture stays.
    // A model without a texture records null.
    for (engine::GameObject* model : PaintedModels(s)) s.lastPaintedTexture = MainTextureOf(*model);
}

void Buttons3d::DestroyModel() {
    Settings& s = Settings::Of(scene());
    // The wipe has to come before the models are destroyed, since the texture is reached through
    // them. SaveTexture records this same texture, so wiping it also changes what
    // lastPaintedTexture shows; grading must read it earlier.
    for (engine::GameObject* model : PaintedModels(s))
        if (auto tex = MainTextureOf(*model); tex && s.defaultTexture) TextureController::ColourTexture(*tex, *s.defaultTexture);
    // An empty bench returns here, so pressing the button with no toy present does not close the
    // current order.
    if (!s.modelPosition || s.modelPosition->transform().ChildCount() == 0) return;
    for (engine::Transform* c : s.modelPosition->transform().Children()) scene().Destroy(c->gameObject());
    s.CloseCurrentOrder();  // the toy left the bench: its order pays nothing more
}

void Buttons3d::ShowNotepad(engine::GameObject* notepad) {
    if (!notepad) return;
    // The animator's own "Show" flag is the only record of whether the notepad is open, so each
    // call flips it.
    if (auto* a = notepad->GetComponent<engine::Animator>()) a->SetBool("Show", !a->GetBool("Show"));
}

void Buttons3d::SetCurrentPallete(engine::GameObject* pallete) { game::SetCurrentPallete(scene(), pallete); }

void Buttons3d::ContinueTutorial(engine::GameObject* elf) {
    if (!elf) return;
    auto* step = elf->GetComponent<TutorialObject>();
    if (!step) throw std::runtime_error("ContinueTutorial needs a tutorial step, and '" + elf->Path() + "' has none");
    // The key is built from the step's index: index 2 reads "Tutorial2". A stored 1 leaves the
    // object as it is, and any other value activates it.
    const std::string key = "Tutorial" + std::to_string(step->index);
    if (services().Get<engine::Storage>().prefs.GetInt(key) != 1) elf->SetActive(true);
}

void Buttons3d::AddOrderCount() {
    game::SaveStore& saves = game::SaveStores::Of(services()).plain;
    // A missing count is taken as 0, so the first order stores 1. The saturating add keeps a count
    // already at the integer limit from overflowing.
    saves.TrySave("OrderCount", game::SaturatingAdd(saves.LoadOr("OrderCount", 0), 1));
}

void Buttons3d::ToEnd() { services().scenes.LoadScene("Ending"); }
void Buttons3d::DestroyItself() { scene().Destroy(gameObject()); }
void Buttons3d::Exit() { services().scenes.Quit(); }

// Event lists refer to operations by these strings, so renaming one breaks the lists that use it.
// startPosition is described although private, but Start overwrites any value set before it runs.
void Buttons3d::Describe(engine::TypeBuilder<Buttons3d>& t) {
    t.Field("changePosition", &Buttons3d::changePosition)
        .Field("forceToPush", &Buttons3d::forceToPush)
        .Field("events", &Buttons3d::events)
        .Field("effect", &Buttons3d::effect)
        .PrivateField("startPosition", &Buttons3d::startPosition)
        .Operation("SaveTexture", &Buttons3d::SaveTexture)
        .Operation("DestroyModel", &Buttons3d::DestroyModel)
        .Operation("ShowNotepad", &Buttons3d::ShowNotepad)
        .Operation("SetCurrentPallete", &Buttons3d::SetCurrentPallete)
        .Operation("ContinueTutorial", &Buttons3d::ContinueTutorial)
        .Operation("AddOrderCount", &Buttons3d::AddOrderCount)
        .Operation("ToEnd", &Buttons3d::ToEnd)
        .Operation("DestroyItself", &Buttons3d::DestroyItself)
        .Operation("Exit", &Buttons3d::Exit);
}
