#pragma once
// A button: a click on it (press and release over it) runs `onClick`. Click() runs it from code or an
// event list.
#include "engine/scene/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

template <class T>
class TypeBuilder;

class Button : public Selectable {
public:
    EventList onClick;

    void Click();
    void OnPointerClick(const PointerEventData&) override;
    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace engine
