#pragma once
// Which tutorial card shows, so that the cards follow what the player has actually done. `steps` are
// objects with a TutorialObject, in the order the player meets them; `needs` says, step by step, what
// the workshop must look like for that step to make sense (an entry missing past the list's end:
// Anything):
//   Anything  always
//   Painting  an order's toy on `bench` and no result in `result` (pick, paint, turn, look, finish)
//   Result    a result in `result` (the payout is greeted)
//   Cleared   neither a toy on `bench` nor a result in `result` (the next order is to be taken)
// Every frame, after the steps' own goals have had their say: the card showing stays while its need
// holds. When it no longer does (Done or Clear pressed before a step about painting came up), the card
// gives way: a step not done yet is set aside, hidden, to come back once its need holds again (the next
// order); one already done (shown once) goes. Then the first step, in order, that is not done and whose
// need holds shows; none does when every step is done. At a scene start this picks where a returning
// player left off. At most one card shows at a time; steps shown by their predecessors' click events
// are held to the same rule.
// Every step object is expected to be inactive in the scene data; a step without a TutorialObject is an
// error of the scene data and ends the step of the chain that met it.
#include <vector>

#include "engine/scene/Component.h"

class TutorialObject;
namespace engine {
template <class T>
class TypeBuilder;
}

class TutorialChain : public engine::Component {
public:
    enum class Need { Anything, Painting, Result, Cleared };

    std::vector<engine::Ref<engine::GameObject>> steps;
    std::vector<Need> needs;                 // by step; shorter than steps: the rest need Anything
    engine::Ref<engine::GameObject> bench;   // holds the toy of the order at work
    engine::Ref<engine::GameObject> result;  // holds the result of an order while it shows

    void Start() override;
    void Update() override;
    // Whether the need of step i holds now.
    bool Holds(std::size_t i) const;
    static void Describe(engine::TypeBuilder<TutorialChain>& t);

private:
    void Follow();
    TutorialObject& StepOf(engine::GameObject& step) const;
};
