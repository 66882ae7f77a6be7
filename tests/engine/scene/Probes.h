/*
 * Register makes Probe and First known to a host, so that scene JSON can name these types, set
 * their fields and bind events to their operations. The components then report as strings of
 * label, dot and step name, which tests look up with IndexOf or compare whole. The list is shared
 * by all hosts in the process and is not emptied here, so a test that relies on positions clears
 * it first.
 */
#pragma once
// Small components for host tests: they write what the host calls into a journal.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TypeRegistry.h"

namespace probes {

// An inline function's local static is one object for the whole program, so probes and test files
// all see the same journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public engine::Component {
public:
    std::string label = "?";
    int count = 0;
    bool throwInUpdate = false;
    engine::Ref<engine::GameObject> other;
    engine::EventList events;
    std::vector<engine::Color> colors;
    std::shared_ptr<const engine::Prefab> spawn;

    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override {
        // The entry goes in before the throw, so a failing update still shows in the journal.
        Journal().push_back(label + ".Update");
        if (throwInUpdate) throw std::runtime_error("boom");
    }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }

    void Add(int n) { count += n; }
    void Note(const std::string& s) { Journal().push_back(label + ".Note " + s); }
    void Hide(engine::GameObject* o) {
        if (o) o->SetActive(false);
    }

    static void Describe(engine::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("throwInUpdate", &Probe::throwInUpdate)
            .Field("other", &Probe::other)
            .Field("events", &Probe::events)
            .Field("colors", &Probe::colors)
            .Field("spawn", &Probe::spawn)
            .Operation("Add", &Probe::Add)
            .Operation("Note", &Probe::Note)
            .Operation("Hide", &Probe::Hide);
    }
};

// Runs its creation step before every other type, as the game's settings hub does.
class First : public Probe {
public:
    // Base<Probe>() lets scenes set Probe's fields, such as label, on a First as well. Lower
    // orders run earlier.
    static void Describe(engine::TypeBuilder<First>& t) { t.Base<Probe>().ExecutionOrder(-100); }
};

inline void Register(engine::TypeRegistry& r) {
    auto p = r.Register<Probe>("Probe");
    Probe::Describe(p);
    auto f = r.Register<First>("First");
    First::Describe(f);
}

inline std::size_t IndexOf(const std::string& entry) {
    const auto& j = Journal();
    for (std::size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return i;
    // Absent is the largest size_t, greater than any real position. For a repeated entry the loop
    // gives the first position.
    return static_cast<std::size_t>(-1);
}

}  // namespace probes
