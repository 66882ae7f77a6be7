#pragma once
// A marker the scene data may place on scrolling content; it has no behaviour of its own.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Scrolling : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<Scrolling>&) {}
};
