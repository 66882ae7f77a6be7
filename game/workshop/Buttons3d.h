#pragma once
// A 3D button of the workbench: a press pushes it in by `forceToPush`, the release runs `events` and
// lets it spring back. Its actions are what the workbench's event lists call.
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Prefab.h"

class Settings;
namespace engine {
template <class T>
class TypeBuilder;
}

class Buttons3d : public engine::Component {
public:
    bool changePosition = true;
    engine::Vec3 forceToPush{0, 0, 0};  // local offset while pressed
    engine::EventList events;           // run on release; code may add and clear its own listeners
    std::shared_ptr<const engine::Prefab> effect;  // spawned where the button is pressed (ClickEffect)

    void Start() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

    // Records the toy's painted texture in Settings for grading (by reference, not a copy).
    void SaveTexture();
    // Wipes the toy back to the unpainted texture and removes every model from the workbench; an order
    // whose toy is removed pays nothing more (Settings).
    void DestroyModel();
    void ShowNotepad(engine::GameObject* notepad);
    void SetCurrentPallete(engine::GameObject* pallete);
    void ContinueTutorial(engine::GameObject* elf);
    void AddOrderCount();
    void ToEnd();
    void DestroyItself();
    void Exit();

    static void Describe(engine::TypeBuilder<Buttons3d>& t);

private:
    engine::Vec3 startPosition{0, 0, 0};
    engine::Ref<Settings> _settings;
};
