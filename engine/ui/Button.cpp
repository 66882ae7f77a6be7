/*
 * Runs the button's event list on a pointer click if it is interactable; calling Click directly
 * skips that check.
 */
#include "engine/ui/Button.h"

#include "engine/scene/TypeRegistry.h"

namespace engine {

void Button::Click() {
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Click();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.Base<Selectable>().Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
}

}  // namespace engine
