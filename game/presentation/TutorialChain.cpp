/*
 * Chooses one tutorial step at start and shows it at once or holds it in waiting_ until the bench
 * has a child. Update does nothing unless a step is held.
 */
#include "game/presentation/TutorialChain.h"

#include <stdexcept>

#include "engine/scene/TypeRegistry.h"
#include "game/presentation/TutorialObject.h"

void TutorialChain::Start() {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        engine::GameObject* step = steps[i].get();
        if (!step) continue;
        auto* tutorial = step->GetComponent<TutorialObject>();
        if (!tutorial)
            throw std::runtime_error("the tutorial step '" + step->Path() + "' has no TutorialObject");
        if (tutorial->Done()) continue;
        // With firstOnBench 2, steps 0 and 1 show at once, while step 2 waits for the bench.
        if (static_cast<int>(i) >= firstOnBench && !BenchReady())
            waiting_ = step;
        else
            step->SetActive(true);
        return;
    }
}

void TutorialChain::Update() {
    if (!waiting_ || !BenchReady()) return;
    waiting_->SetActive(true);
    // Cleared so that the step is activated once, even if the bench empties and fills again.
    waiting_ = nullptr;
}

bool TutorialChain::BenchReady() const {
    return bench && bench->transform().ChildCount() > 0;
}

void TutorialChain::Describe(engine::TypeBuilder<TutorialChain>& t) {
    t.Field("steps", &TutorialChain::steps)
        .Field("bench", &TutorialChain::bench)
        .Field("firstOnBench", &TutorialChain::firstOnBench);
}
