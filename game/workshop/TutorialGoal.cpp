#include "game/workshop/TutorialGoal.h"

#include <cmath>

#include "engine/core/Texture.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TutorialObject.h"
#include "game/state/Settings.h"
#include "game/workshop/Painters.h"
#include "game/workshop/newTouchPainter.h"

namespace {

// Null when there is no main camera or the camera has no parent; Start then keeps the identity
// rotation and the Turned goal stays unmet.
engine::Transform* Pivot(const engine::Scene& scene) {
    engine::Camera* cam = engine::Camera::Main(scene);
    return cam ? cam->transform().Parent() : nullptr;
}

}  // namespace

void TutorialGoal::Start() {
    step_ = GetComponent<TutorialObject>();
    startColour_ = game::MainPainter(scene()).color;
    if (engine::Transform* pivot = Pivot(scene())) startTurn_ = pivot->Rotation();
    if (engine::Camera* cam = engine::Camera::Main(scene())) startView_ = cam->fieldOfView;
}

void TutorialGoal::Update() {
    if (step_ && Met()) step_->Complete();
}

bool TutorialGoal::Met() const {
    switch (goal) {
        case Goal::Filled:
            return target && target->transform().ChildCount() > 0;
        case Goal::Emptied:
            return target && target->transform().ChildCount() == 0;
        case Goal::FlagOn: {
            const auto* animator = target ? target->GetComponent<engine::Animator>() : nullptr;
            return animator && animator->GetBool(flag);
        }
        case Goal::ColourPicked:
            return !(game::MainPainter(scene()).color == startColour_);
        case Goal::Painted:
            // A fractional amount is rounded up, so 2.5 needs 3 changed texels.
            return PaintedTexels() >= static_cast<int>(std::ceil(amount));
        case Goal::Turned: {
            const engine::Transform* pivot = Pivot(scene());
            if (!pivot) return false;
            // The dot product of two unit quaternions is the cosine of half the angle between
            // them. The absolute value is needed because q and -q are the same rotation; the
            // result lies between 0 and 180 degrees.
            const float cosHalf = std::abs(glm::dot(pivot->Rotation(), startTurn_));
            // A dot product of about 0.924 gives a half angle of 22.5 degrees, so a turn of 45.
            // The min stops rounding from pushing the cosine above 1, where acos returns NaN and
            // the comparison would fail.
            return 2.0f * std::acos(std::min(1.0f, cosHalf)) * engine::kRadToDeg >= amount;
        }
        case Goal::Zoomed: {
            const engine::Camera* cam = engine::Camera::Main(scene());
            // Zooming either way counts: from a start of 60 with an amount of 10, both 50 and 70
            // meet the goal.
            return cam && std::abs(cam->fieldOfView - startView_) >= amount;
        }
    }
    return false;
}

// Texels of the toy's painted texture that no longer hold the unpainted colour.
int TutorialGoal::PaintedTexels() const {
    const Settings& s = Settings::Of(scene());
    if (!s.modelPosition || !s.defaultTexture) return 0;
    const engine::Texture& blank = *s.defaultTexture;
    int count = 0;
    for (engine::Transform* model : s.modelPosition->transform().Children()) {
        // A toy on its way off the bench (another order taken) is wiped to its own bare texture, which is
        // not the new toy's: it would count as paint.
        if (model->ChildCount() == 0 || model->gameObject().DestroyRequested()) continue;
        const auto* r = model->GetChild(0)->gameObject().GetComponent<engine::Renderer>();
        const auto m = r ? r->sharedMaterial() : nullptr;
        const auto painted = m ? m->MainTexture() : nullptr;
        if (!painted) continue;
        for (int y = 0; y < painted->Height(); ++y)
            for (int x = 0; x < painted->Width(); ++x)
                if (!(painted->GetPixel32(x, y) == blank.GetPixel32(x, y))) ++count;
    }
    return count;
}

void TutorialGoal::Describe(engine::TypeBuilder<TutorialGoal>& t) {
    t.Field("goal", &TutorialGoal::goal)
        .Field("target", &TutorialGoal::target)
        .Field("flag", &TutorialGoal::flag)
        .Field("amount", &TutorialGoal::amount);
}
