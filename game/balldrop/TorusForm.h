#pragma once
// One ring form: the ring templates a tower may be built from (each a Torus with a mesh renderer whose
// material has a main texture, a mesh collider and, as its first child, its inactive pieces).
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class TorusForm : public engine::Component {
public:
    std::vector<std::shared_ptr<const engine::Prefab>> toruses;
    static void Describe(engine::TypeBuilder<TorusForm>& t);
};
