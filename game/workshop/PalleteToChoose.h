#pragma once
// A palette choice: hidden, with its button off, while its palette is not owned. It looks at its
// creation, and again when the scene data asks (ShowIfOwned, run by a palette box after a purchase), so
// that a palette bought in this scene can be chosen at once.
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
    // Shows the choice and switches its button on when the palette is owned now; otherwise changes nothing.
    void ShowIfOwned();
    static void Describe(engine::TypeBuilder<PalleteToChoose>& t);

private:
    void SetShown(bool shown);
    engine::Ref<Settings> _settings;
};
