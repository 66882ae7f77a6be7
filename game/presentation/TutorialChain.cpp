#include "game/presentation/TutorialChain.h"

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TutorialObject.h"

namespace {

bool Holds(const engine::Ref<engine::GameObject>& o) {
    return o && o->transform().ChildCount() > 0;
}

// On its way: finished this frame, or gone.
bool Leaving(const engine::GameObject* step) {
    return !step || step->DestroyRequested();
}

}  // namespace

void TutorialChain::Start() {
    Follow();
}

void TutorialChain::Update() {
    Follow();
}

TutorialObject& TutorialChain::StepOf(engine::GameObject& step) const {
    auto* tutorial = step.GetComponent<TutorialObject>();
    if (!tutorial) throw std::runtime_error("the tutorial step '" + step.Path() + "' has no TutorialObject");
    return *tutorial;
}

bool TutorialChain::Holds(std::size_t i) const {
    const Need need = i < needs.size() ? needs[i] : Need::Anything;
    switch (need) {
        case Need::Painting:
            return ::Holds(bench) && !::Holds(result);
        case Need::Result:
            return ::Holds(result);
        case Need::Cleared:
            return !::Holds(bench) && !::Holds(result);
        case Need::Anything:
            break;
    }
    return true;
}

void TutorialChain::Follow() {
    std::size_t showing = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject* step = steps[i].get();
        if (Leaving(step) || !step->ActiveSelf()) continue;
        if (showing == steps.size() && Holds(i)) {
            showing = i;
            continue;
        }
        // Its moment has passed: a step shown once is finished, another one waits for its need.
        if (StepOf(*step).Done())
            scene().Destroy(*step);
        else
            step->SetActive(false);
    }
    if (showing < steps.size()) return;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject* step = steps[i].get();
        if (Leaving(step) || StepOf(*step).Done() || !Holds(i)) continue;
        step->SetActive(true);
        return;
    }
}

void TutorialChain::Describe(engine::TypeBuilder<TutorialChain>& t) {
    t.Field("steps", &TutorialChain::steps)
        .Field("needs", &TutorialChain::needs)
        .Field("bench", &TutorialChain::bench)
        .Field("result", &TutorialChain::result)
        // After the steps' goals, so that a step whose goal was met this frame finishes as itself
        // instead of being set aside by the change its goal waited for.
        .ExecutionOrder(100);
}
