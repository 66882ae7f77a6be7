/*
 * Drives a host frame by frame and checks the order in which it calls components, and how scene
 * changes, lookups and pausing fit around those calls. The probes append their calls to one
 * journal; a test clears it just before the stretch it wants to examine, then compares the entries
 * or their positions. SetActive and Instantiate run creation steps at once, while Start,
 * destruction and scene changes wait for a Step.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;
using probes::IndexOf;
using probes::Journal;

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestHost host{probes::Register};
};

namespace {

// S stands second, but its type has execution order -100, so it must come ahead of A. B is
// inactive and so gets no creation calls at load.
const char* kThree = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe", "fields": {"label": "A"}}]},
  {"name": "S", "components": [{"type": "First", "fields": {"label": "S"}}]},
  {"name": "B", "active": false, "components": [{"type": "Probe", "fields": {"label": "B"}}]}
]})";

}  // namespace

TEST_F(Lifecycle, SceneCreationStepsRunBeforeAnyStartWithTheFirstTypeFirst) {
    host.LoadSceneJson(kThree);
    EXPECT_EQ(Journal().front(), "S.Awake");
    // An absent entry has the largest index, so these comparisons hold both when S.Start comes
    // later in the journal and when it has not run yet.
    EXPECT_LT(IndexOf("A.Awake"), IndexOf("S.Start"));
    EXPECT_LT(IndexOf("A.OnEnable"), IndexOf("S.Start"));
    EXPECT_EQ(IndexOf("B.Awake"), static_cast<std::size_t>(-1));  // inactive: not created yet
}

TEST_F(Lifecycle, CreationRunsAtFirstActivationAndStartBeforeFirstUpdate) {
    host.LoadSceneJson(kThree);
    host.Step();
    Journal().clear();
    host.Object("B").SetActive(true);
    // Exactly two entries means that SetActive ran both steps inside the call and left Start for
    // the next Step.
    ASSERT_EQ(Journal().size(), 2u);
    EXPECT_EQ(Journal()[0], "B.Awake");
    EXPECT_EQ(Journal()[1], "B.OnEnable");
    host.Step();
    EXPECT_LT(IndexOf("B.Start"), IndexOf("B.Update"));
    Journal().clear();
    // B has been created already, so switching it off and on repeats OnDisable and OnEnable but
    // not Awake.
    host.Object("B").SetActive(false);
    host.Object("B").SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.OnDisable", "B.OnEnable"}));
}

TEST_F(Lifecycle, UpdatesFollowTheExecutionOrderEvenForObjectsMadeLater) {
    host.LoadSceneJson(kThree);
    host.WriteContent("templates/Late.json",
                      R"({"name": "Late", "components": [{"type": "First", "fields": {"label": "L"}}]})");
    host.scene().Instantiate(*host.services().loader.LoadTemplate("templates/Late.json"));
    // This frame absorbs the Start calls, so that the journal of the next one holds updates alone.
    host.Step();
    Journal().clear();
    host.Step();
    // S and L run before A whatever the order they came in; the two of the same type keep theirs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"S.Update", "L.Update", "A.Update"}));
}

TEST_F(Lifecycle, DestructionTakesEffectAtTheEndOfTheFrame) {
    host.LoadSceneJson(kThree);
    engine::GameObject& a = host.Object("A");
    // The Ref turns false once its object is destroyed, whereas the plain reference a must not be
    // used after the step.
    engine::Ref<engine::GameObject> ref(&a);
    host.scene().Destroy(a);
    a.GetComponent<probes::Probe>()->count = 5;  // still usable after the request
    EXPECT_TRUE(ref);
    EXPECT_EQ(host.scene().Find("A"), &a);
    host.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(host.scene().Find("A"), nullptr);
    EXPECT_NE(IndexOf("A.Update"), static_cast<std::size_t>(-1));  // its last frame still ran
    EXPECT_LT(IndexOf("A.OnDisable"), IndexOf("A.OnDestroy"));
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    host.LoadSceneJson(kThree);
    auto* p = host.Object("A").GetComponent<probes::Probe>();
    host.scene().Destroy(*p);
    host.Step();
    // The component is looked up afresh, since p must not be used after the step. The empty list
    // also shows that the transform is not counted among Components().
    EXPECT_EQ(host.Object("A").GetComponent<probes::Probe>(), nullptr);
    EXPECT_EQ(host.Object("A").Components().size(), 0u);
}

// Both probes share a type, so Bad updates first, in scene order. It throws on both frames, yet
// Good is still reached each time, which gives the count of 2.
TEST_F(Lifecycle, AFailingStepIsLoggedAndTheFrameGoesOn) {
    host.LoadSceneJson(R"({"objects": [
      {"name": "Bad", "components": [{"type": "Probe", "fields": {"label": "Bad", "throwInUpdate": true}}]},
      {"name": "Good", "components": [{"type": "Probe", "fields": {"label": "Good"}}]}
    ]})");
    host.Step(2);
    EXPECT_TRUE(host.LogLines().Contains(engine::LogLevel::Error, "Probe.Update on 'Bad' failed: boom"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "Good.Update"), 2);
}

TEST_F(Lifecycle, LookupsByNameTagAndType) {
    host.LoadSceneJson(R"({"objects": [
      {"name": "N1", "tag": "Order"}, {"name": "Hidden", "tag": "Order", "active": false},
      {"name": "N2", "tag": "Order", "children": [{"name": "Kid", "components": [{"type": "Probe"}]}]}
    ]})");
    auto& scene = host.scene();
    // Find passes over inactive objects and FindPath does not. The tag search skips them too,
    // which is why three tagged objects give two results.
    EXPECT_EQ(scene.Find("Hidden"), nullptr);
    EXPECT_NE(scene.FindPath("Hidden"), nullptr);
    const auto tagged = scene.FindAllWithTag("Order");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_EQ(tagged[0]->Name(), "N1");
    EXPECT_EQ(tagged[1]->Name(), "N2");
    EXPECT_EQ(scene.FindPath("N2/Kid")->Path(), "N2/Kid");
    EXPECT_NE(scene.FindObjectOfType<probes::Probe>(), nullptr);
    EXPECT_NE(host.Object("N2").GetComponentInChildren<probes::Probe>(), nullptr);
    EXPECT_NE(host.Object("N2/Kid").GetComponent("Probe"), nullptr);
}

TEST_F(Lifecycle, InstantiateRunsCreationInsideTheCallAndStartLater) {
    host.WriteContent("templates/Spawned.json",
                      R"({"name": "Spawned", "components": [{"type": "Probe", "fields": {"label": "T"}}],
                          "children": [{"name": "Child"}]})");
    host.LoadSceneJson(R"({"objects": [{"name": "Anchor", "transform": {"position": [1, 2, 3]}}]})");
    auto prefab = host.services().loader.LoadTemplate("templates/Spawned.json");
    Journal().clear();
    engine::GameObject& o = host.scene().Instantiate(*prefab, &host.Object("Anchor").transform());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"T.Awake", "T.OnEnable"}));
    EXPECT_EQ(o.Path(), "Anchor/Spawned");
    // The template sets no position, so the new object sits on its parent Anchor at (1, 2, 3) and
    // its world y is 2.
    EXPECT_FLOAT_EQ(o.transform().Position().y, 2.0f);
    host.Step();
    EXPECT_LT(IndexOf("T.Start"), IndexOf("T.Update"));
    engine::GameObject& placed =
        host.scene().Instantiate(*prefab, engine::Vec3(5, 0, 0), engine::Quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(placed.transform().Position().x, 5.0f);
    EXPECT_NE(placed.transform().Find("Child"), nullptr);
}

TEST_F(Lifecycle, SceneChangesTakeEffectNextFrameAndEndTheOldScene) {
    host.WriteContent("scenes/Other.json", R"({"name": "Other", "objects": [{"name": "O"}]})");
    host.LoadSceneJson(kThree);
    host.services().scenes.LoadScene("Other");
    EXPECT_EQ(host.services().scenes.ActiveName(), "Test");
    host.Step();
    EXPECT_EQ(host.services().scenes.ActiveName(), "Other");
    EXPECT_NE(IndexOf("A.OnDestroy"), static_cast<std::size_t>(-1));
    // An unknown name or index is refused in the call itself, whereas a valid change waits for the
    // next frame.
    EXPECT_THROW(host.services().scenes.LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_THROW(host.services().scenes.LoadScene(7), std::invalid_argument);
}

// Paused (the application in the background) a frame takes input and draws, and nothing else runs: no
// game or real time passes, nothing starts, updates or is destroyed; resumed, all goes on from there.
TEST_F(Lifecycle, APausedHostOnlyTakesInputAndDraws) {
    struct Counter final : engine::HostSystem {
        int polls = 0, draws = 0;
        void PollInput(engine::Services&) override { ++polls; }
        void Render(engine::Services&, engine::Scene&) override { ++draws; }
    };
    auto& counter = static_cast<Counter&>(host.host().AddSystem(std::make_unique<Counter>()));
    host.LoadSceneJson(kThree);
    host.Step();
    const double time = host.services().clock.Time(), real = host.services().clock.UnscaledTime();
    host.scene().Destroy(host.Object("A"));
    host.Object("B").SetActive(true);
    // SetActive has already written B's Awake and OnEnable, so the journal is emptied before the
    // pause. B's Start and A's destruction are still pending at this point.
    Journal().clear();
    host.services().scenes.SetPaused(true);
    host.Step(5);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(Journal().empty()) << Journal().front() << " ran while paused";
    EXPECT_NE(host.scene().FindPath("A"), nullptr) << "destroyed while paused";
    EXPECT_EQ(host.services().clock.Time(), time);
    EXPECT_EQ(host.services().clock.UnscaledTime(), real);
    // One running frame and five paused ones give 6 of each.
    EXPECT_EQ(counter.polls, 6);
    EXPECT_EQ(counter.draws, 6);
    host.services().scenes.SetPaused(false);
    Journal().clear();
    host.Step();
    EXPECT_NE(IndexOf("B.Start"), static_cast<std::size_t>(-1));
    EXPECT_NE(IndexOf("S.Update"), static_cast<std::size_t>(-1));
    EXPECT_GT(host.services().clock.Time(), time);
    host.Step();
    EXPECT_EQ(host.scene().FindPath("A"), nullptr);
}
