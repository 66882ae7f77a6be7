#pragma once
// Where the tutorial picks up when its scene starts: the first of `steps` (objects with a
// TutorialObject, in the order the player meets them) that is not done is shown; when every step is
// done, none is, so a returning player sees nothing of it. The steps themselves show the next one as
// they finish (their click events), so this acts once, at start.
//
// Steps from `firstOnBench` on teach what is done to a toy on the workbench: such a step waits, hidden,
// until `bench` holds something (a player who left in the middle takes an order again first).
// Every step object is expected to be inactive in the scene data; a step without a TutorialObject is an
// error of the scene data and ends the start step.
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class TutorialChain : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> steps;
    engine::Ref<engine::GameObject> bench;
    int firstOnBench = 0;  // index into steps; steps.size() or more: no step waits

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<TutorialChain>& t);

private:
    bool BenchReady() const;
    engine::Ref<engine::GameObject> waiting_;
};
