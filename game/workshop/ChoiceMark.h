#pragma once
// A mark (a frame or a glow) that stands behind the player's current choice among `choices`:
//   Colour   the first active choice whose ColorCell holds the painter's colour (the cell last pressed,
//            or the colour the drop-down list chose)
//   Pallete  choices[k] where Settings' palette k is the current palette (the choices in the order of
//            Settings' `palletes`)
// Every frame it moves to that choice, `offset` from it (in the space of the choice's parent, where the
// choice's own position is given), and turns as it is turned; its children show only while some choice
// matches.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ChoiceMark : public engine::Component {
public:
    enum class Follow { Colour, Pallete };

    Follow follow = Follow::Colour;
    std::vector<engine::Ref<engine::GameObject>> choices;
    engine::Vec3 offset{0, 0, 0};

    void Update() override;
    // The choice the mark stands at now, or null.
    engine::GameObject* Chosen() const;
    static void Describe(engine::TypeBuilder<ChoiceMark>& t);

private:
    void Show(bool shown);
};
