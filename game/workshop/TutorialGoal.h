#pragma once
// What a tutorial step waits for the player to do in the workshop. Beside the step's TutorialObject, it
// watches every frame from the step's start and completes the step (as a tap would) once the goal is met:
//   Filled        `target` holds a child (an order's toy on the workbench, a result shown)
//   Emptied       `target` holds no child (the result cleared)
//   FlagOn        the Animator of `target` has its flag `flag` set (the notepad shown)
//   ColourPicked  the painter's colour differs from what it was when the step started
//   Painted       the toy on the workbench ("Settings"' modelPosition) differs from its unpainted
//                 texture in at least `amount` texels (a toy that is being taken off is not looked at)
//   Turned        the main camera's pivot (its parent) has turned at least `amount` degrees
//   Zoomed        the main camera's field of view has moved at least `amount` degrees
// A goal whose target is missing is never met.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class TutorialObject;
namespace engine {
template <class T>
class TypeBuilder;
}

class TutorialGoal : public engine::Component {
public:
    enum class Goal { Filled, Emptied, FlagOn, ColourPicked, Painted, Turned, Zoomed };

    Goal goal = Goal::Filled;
    engine::Ref<engine::GameObject> target;
    std::string flag = "Show";
    float amount = 1.0f;

    void Start() override;
    void Update() override;
    bool Met() const;
    static void Describe(engine::TypeBuilder<TutorialGoal>& t);

private:
    int PaintedTexels() const;

    engine::Ref<TutorialObject> step_;
    engine::Color startColour_;
    engine::Quat startTurn_{1, 0, 0, 0};
    float startView_ = 0.0f;
};
