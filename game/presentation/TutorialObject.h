#pragma once
// One step of the first-run tutorial. It shows until the player has dealt with it once, speaks its line
// in the player's language, and runs the scene's actions when it starts and when it is done: tapped, or
// completed by the scene (Complete, from an event list or from a goal the step watches). Done steps
// ("Tutorial<index>" = 1 in the preferences) remove themselves at scene start.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

class Settings;
namespace engine {
struct AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

class TutorialObject : public engine::Component {
public:
    bool notClickable = false;
    int index = 0;
    std::vector<std::shared_ptr<engine::AudioClip>> voices;  // 0 Russian, 1 English
    engine::EventList startEvents;
    engine::EventList clickEvents;

    void Start() override;
    void OnMouseUp() override;
    // What a tap does: runs clickEvents, stores the step as done and removes it. Once per step: a step
    // already on its way out does nothing.
    void Complete();
    // The step's key in the preferences ("Tutorial" + index) holds 1.
    bool Done() const;
    static void Describe(engine::TypeBuilder<TutorialObject>& t);

private:
    std::string Key() const { return "Tutorial" + std::to_string(index); }
    bool completed_ = false;
    void Speak();
    engine::Ref<Settings> _settings;
};
