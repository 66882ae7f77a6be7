#pragma once
// A palette choice: hidden, with its button off, while its palette is not owned.
#include "engine/scene/Component.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class PalleteToChoose : public engine::Component {
public:
    int palleteIndex = 0;

    void Awake() override;
    static void Describe(engine::TypeBuilder<PalleteToChoose>& t);

private:
    engine::Ref<Settings> _settings;
};
