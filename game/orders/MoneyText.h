#pragma once
// Shows the player's coins on its object's label, refreshed every frame.
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class MoneyText : public engine::Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<MoneyText>&) {}

private:
    engine::Ref<Settings> _settings;
};
