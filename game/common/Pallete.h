#pragma once
// A palette: an ordered list of colours on a palette object. Colour 0 is the one the painter starts with.
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

class Pallete : public engine::Component {
public:
    std::vector<engine::Color> colors;

    static void Describe(engine::TypeBuilder<Pallete>& t) { t.Field("colors", &Pallete::colors); }
};
