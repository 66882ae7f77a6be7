#pragma once
// A colour cell: on creation it takes colour `index` of the current palette and shows it; a press on it
// hands that colour to the painter. It reads the palette only on creation.
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ColorCell : public engine::Component {
public:
    int index = 0;
    engine::Color color;

    void Awake() override;
    void OnMouseDown() override;
    static void Describe(engine::TypeBuilder<ColorCell>& t);

private:
    void GetPallete();
};
