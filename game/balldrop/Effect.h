#pragma once
// The base of the power-up effects, on an object of its own that a broken power-up ring makes. Push shows
// the icon (an instance of the `uiIcon` template, made without a parent) and starts the effect
// (Interact, which runs EffectEnum as a waiting routine). The base effect waits a frame and does nothing;
// effects override Push, Interact and EffectEnum.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Routine.h"
#include "engine/scene/TypeRegistry.h"

class Effect : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> uiIcon;  // the icon's template

    virtual void Push();
    engine::GameObject* Icon() const { return icon_.get(); }  // the icon shown, once pushed

    static void Describe(engine::TypeBuilder<Effect>& t) { DescribeEffect(t); }

    // The fields and operations every effect registers.
    template <class T>
    static void DescribeEffect(engine::TypeBuilder<T>& t) {
        using Template = std::shared_ptr<const engine::Prefab> T::*;
        t.Field("uiIcon", static_cast<Template>(&Effect::uiIcon)).Operation("Push", &T::Push);
    }

protected:
    virtual void Interact();
    virtual engine::Routine EffectEnum();
    // Ends the effect: its object and its icon go at the end of the frame.
    void Finish();

    engine::Ref<engine::GameObject> icon_;
};
