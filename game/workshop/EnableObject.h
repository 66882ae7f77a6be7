#pragma once
// Fires its event list at scene start when the preference under its object's name holds -1.
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EnableObject : public engine::Component {
public:
    engine::EventList events;

    void Start() override;
    void SetInt(int i);
    static void Describe(engine::TypeBuilder<EnableObject>& t);
};
