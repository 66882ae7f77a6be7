#pragma once
// What the notepad shows when it opens: with an order on the workbench, a fresh turnable copy of the
// ordered toy (made by `stage`, a Spawner of the photo note) and the note `noOrder` hidden; before any
// order, no copy and the note `noOrder` (a friendly word that an order must be taken first) shown.
// Refresh is what the notepad's button runs after opening it. Close shuts the notepad (the Animator flag
// "Show" of its object) when it is open, for the end of an order or the start of the next.
#include "engine/scene/Component.h"

namespace engine {
class Spawner;
template <class T>
class TypeBuilder;
}  // namespace engine

class OrderNotepad : public engine::Component {
public:
    engine::Ref<engine::Spawner> stage;
    engine::Ref<engine::GameObject> noOrder;

    void Refresh();
    void Close();
    static void Describe(engine::TypeBuilder<OrderNotepad>& t);
};
