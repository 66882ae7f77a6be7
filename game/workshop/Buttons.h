#pragma once
// Actions for user-interface buttons: choose a palette, load a scene.
#include <string>

#include "engine/scene/Component.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class Buttons : public engine::Component {
public:
    void SetCurrentPallete(engine::GameObject* pallete);
    void LoadScene(const std::string& name);
    static void Describe(engine::TypeBuilder<Buttons>& t);
};
