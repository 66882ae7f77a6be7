#pragma once
// A marker component without fields or behaviour, kept because scenes name it.
#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ClickScript : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<ClickScript>&) {}
};
