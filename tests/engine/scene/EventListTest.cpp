/*
 * Loads small scenes into a TestHost and checks what happens when an event list fires and when a
 * spawner fills its object. Each test registers the probe types, feeds in scene JSON, fetches
 * components by object name and acts on them directly. Probe fields, object states and the shared
 * journal show the results. Destruction needs a host step before its effect can be checked.
 */
#include <gtest/gtest.h>

#include "engine/scene/Spawner.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;

namespace {

// The first three bindings call Probe operations on Target, the last acts on a GameObject itself.
// Shown stands after Button in the list, so a binding may name an object further on.
const char* kScene = R"({"objects": [
  {"name": "Target", "components": [{"type": "Probe", "fields": {"label": "T"}}]},
  {"name": "Victim"},
  {"name": "Button", "components": [{"type": "Probe", "fields": {"label": "B", "events": [
     {"target": "Target", "component": "Probe", "call": "Add", "args": [2]},
     {"target": "Target", "component": "Probe", "call": "Note", "args": ["hi"]},
     {"target": "Target", "component": "Probe", "call": "Hide", "args": [{"ref": "Victim"}]},
     {"target": "Shown", "component": "GameObject", "call": "SetActive", "args": [true]}
  ]}}]},
  {"name": "Shown", "active": false}
]})";

}  // namespace

TEST(EventList, RunsSceneBindingsThenListenersAndClearingKeepsBindings) {
    probes::Journal().clear();
    TestHost host(probes::Register);
    host.LoadSceneJson(kScene);
    auto& button = host.Get<probes::Probe>("Button");
    auto& target = host.Get<probes::Probe>("Target");
    int heard = 0;
    button.events.AddListener([&] { ++heard; });
    button.events.Invoke();
    EXPECT_EQ(target.count, 2);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(host.Object("Victim").ActiveSelf());
    EXPECT_TRUE(host.Object("Shown").ActiveSelf());
    EXPECT_NE(probes::IndexOf("T.Note hi"), static_cast<std::size_t>(-1));
    // Only the listener added in code goes. The four scene bindings stay, so the second Invoke
    // takes count from 2 to 4 while heard stays 1.
    button.events.RemoveAllListeners();
    button.events.Invoke();
    EXPECT_EQ(target.count, 4);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(button.events.Bound().size(), 4u);
}

TEST(EventList, SkipsAGoneTargetAndFailsOnAMissingComponent) {
    TestHost host(probes::Register);
    host.LoadSceneJson(kScene);
    auto& button = host.Get<probes::Probe>("Button");
    // Here the component goes while its object lives on, which makes the binding an error; once
    // the object itself is gone, its bindings are passed over.
    host.scene().Destroy(*host.Object("Target").GetComponent<probes::Probe>());
    host.Step();
    EXPECT_THROW(button.events.Invoke(), std::runtime_error);
    host.scene().Destroy(host.Object("Target"));
    host.Step();
    EXPECT_NO_THROW(button.events.Invoke());
}

TEST(EventList, SpawnerMakesAndRemovesInstances) {
    TestHost host(probes::Register);
    host.WriteContent("templates/Card.json", R"({"name": "Card", "components": [{"type": "Probe", "fields": {"label": "C"}}]})");
    host.LoadSceneJson(R"({"objects": [{"name": "Stage", "components": [{"type": "Spawner", "fields": {"template": {"template": "templates/Card.json"}}}]}]})");
    auto& spawner = host.Get<engine::Spawner>("Stage");
    spawner.Spawn();
    spawner.Spawn();
    // Instances become children of the spawner's object, so its child count tells how many are
    // live.
    EXPECT_EQ(host.Object("Stage").transform().ChildCount(), 2);
    spawner.DestroySpawned();
    host.Step();
    EXPECT_EQ(host.Object("Stage").transform().ChildCount(), 0);
}
