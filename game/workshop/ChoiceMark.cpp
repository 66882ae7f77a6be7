/*
 * Works out which choice matches the player's current colour or palette and moves this object onto
 * it. Update asks Chosen for a match each frame, switches the children on or off through Show, and
 * places the mark only when there is a choice. Nothing is remembered between frames, so a changed
 * colour, palette or choice is picked up at the next Update.
 */
#include "game/workshop/ChoiceMark.h"

#include "engine/scene/TypeRegistry.h"
#include "game/state/Settings.h"
#include "game/workshop/ColorCell.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

engine::GameObject* ChoiceMark::Chosen() const {
    if (follow == Follow::Colour) {
        const engine::Color painting = game::MainPainter(scene()).color;
        for (const auto& choice : choices) {
            if (!choice || !choice->ActiveInHierarchy()) continue;
            const auto* cell = choice->GetComponent<ColorCell>();
            if (cell && cell->color == painting) return choice.get();
        }
        return nullptr;
    }
    const Settings& s = Settings::Of(scene());
    const Pallete* current = s.GetPallete();
    // The shorter list sets the limit: with 3 choices and 5 palettes only positions 0 to 2 are
    // compared. The null test on pallete also keeps an empty entry from matching when there is no
    // current palette.
    for (std::size_t k = 0; k < choices.size() && k < s.palletes.size(); ++k) {
        const auto* pallete = s.palletes[k] ? s.palletes[k]->GetComponent<Pallete>() : nullptr;
        if (pallete && pallete == current && choices[k] && choices[k]->ActiveInHierarchy())
            return choices[k].get();
    }
    return nullptr;
}

void ChoiceMark::Update() {
    engine::GameObject* chosen = Chosen();
    Show(chosen != nullptr);
    if (!chosen) return;
    const engine::Transform& at = chosen->transform();
    const engine::Transform* frame = at.Parent();
    // The offset is added before the parent's transform, so a parent's rotation and scale act on
    // it too. A choice without a parent has its local position in world space already.
    const engine::Vec3 local = at.LocalPosition() + offset;
    transform().SetPosition(frame ? frame->TransformPoint(local) : local);
    transform().SetRotation(at.Rotation());
}

void ChoiceMark::Show(bool shown) {
    // Only children are switched, which leaves this object's own active state alone, and a child
    // already in the wanted state gets no call.
    for (engine::Transform* child : transform().Children())
        if (child->gameObject().ActiveSelf() != shown) child->gameObject().SetActive(shown);
}

void ChoiceMark::Describe(engine::TypeBuilder<ChoiceMark>& t) {
    t.Field("follow", &ChoiceMark::follow)
        .Field("choices", &ChoiceMark::choices)
        .Field("offset", &ChoiceMark::offset);
}
