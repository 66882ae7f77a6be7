// The scene's per-type component lists (ComponentsOf, FindObjectOfType) against what the scene holds,
// while objects are activated, deactivated, made from templates and destroyed within one frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneLoader.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/TestHost.h"

using engine::test::TestHost;

namespace {

// A component that is no Probe, to show that a list holds its own type only.
class Bystander : public engine::Component {};

// Every step of the churn below runs inside one Update, then checks the lists against the scene.
class Churn : public engine::Component {
public:
    std::shared_ptr<const engine::Prefab> spawn;
    std::vector<std::string> seen;  // what each look saw, in order

    void Update() override {
        if (done_) return;
        done_ = true;
        engine::Scene& s = scene();
        Look("start");
        s.Destroy(*s.FindPath("A"));
        Look("A doomed");
        s.FindPath("B")->SetActive(true);
        Look("B on");
        s.FindPath("C")->SetActive(false);
        Look("C off");
        s.Instantiate(*spawn);
        Look("made T");
        s.Destroy(*s.FindPath("C"));
        s.FindPath("D")->AddComponent<probes::First>().label = "D2";
        Look("C doomed, D2 added");
    }

private:
    // The labels of every listed Probe (inactive ones in brackets), then the first active one.
    void Look(const std::string& when) {
        std::string line = when + ":";
        for (probes::Probe* p : scene().ComponentsOf<probes::Probe>())
            line += p->gameObject().ActiveInHierarchy() ? " " + p->label : " [" + p->label + "]";
        const auto* first = scene().FindObjectOfType<probes::Probe>();
        line += " | " + (first ? first->label : std::string("none"));
        seen.push_back(line);
    }
    bool done_ = false;
};

void Register(engine::TypeRegistry& r) {
    probes::Register(r);
    r.Register<Bystander>("Bystander");
    r.Register<Churn>("Churn").Field("spawn", &Churn::spawn);
}

class ComponentLists : public ::testing::Test {
protected:
    void SetUp() override {
        probes::Journal().clear();
        host.WriteContent("templates/T.json",
                          R"({"name": "T", "components": [{"type": "Probe", "fields": {"label": "T"}}],
            "children": [{"name": "Kid", "components": [{"type": "First", "fields": {"label": "TK"}}]}]})");
        host.LoadSceneJson(R"({"objects": [
          {"name": "A", "components": [{"type": "Probe", "fields": {"label": "A"}}, {"type": "Bystander"}]},
          {"name": "B", "active": false, "components": [{"type": "First", "fields": {"label": "B"}}]},
          {"name": "C", "components": [{"type": "Probe", "fields": {"label": "C"}}]},
          {"name": "D", "components": [{"type": "Bystander"}]},
          {"name": "Churn", "active": false, "components": [{"type": "Churn", "fields": {"spawn": {"template": "templates/T.json"}}}]}
        ]})");
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (probes::Probe* p : host.scene().ComponentsOf<probes::Probe>()) out.push_back(p->label);
        return out;
    }
    TestHost host{Register};
};

// Destroyed objects stay listed (still active) until the frame ends; activation changes only what
// FindObjectOfType returns; new components join at once, in creation order, derived types included.
TEST_F(ComponentLists, StayRightThroughAFrameOfChurnAndAfterIt) {
    host.Object("Churn").SetActive(true);
    host.Step();
    EXPECT_EQ(host.Get<Churn>("Churn").seen, (std::vector<std::string>{
                                                 "start: A [B] C | A",
                                                 "A doomed: A [B] C | A",
                                                 "B on: A B C | A",
                                                 "C off: A B [C] | A",
                                                 "made T: A B [C] T TK | A",
                                                 "C doomed, D2 added: A B [C] T TK D2 | A",
                                             }));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "T", "TK", "D2"}));
    EXPECT_EQ(host.scene().FindObjectOfType<probes::Probe>()->label, "B");
    EXPECT_EQ(host.scene().FindObjectOfType<probes::First>()->label, "B");
    EXPECT_EQ(host.scene().ComponentsOf<Bystander>().size(), 1u) << "A's went with A; D's stays";
}

// A list asked for the first time mid-scene holds what is already there; later changes reach it too.
TEST_F(ComponentLists, AListFirstAskedForLateStartsFromTheWholeScene) {
    auto firsts = [&] {
        std::vector<std::string> out;
        for (probes::First* f : host.scene().ComponentsOf<probes::First>()) out.push_back(f->label);
        return out;
    };
    host.Object("D").AddComponent<probes::First>().label = "D2";
    EXPECT_EQ(firsts(), (std::vector<std::string>{"B", "D2"}));
    host.scene().Destroy(host.Object("B"));
    host.Step();
    EXPECT_EQ(firsts(), (std::vector<std::string>{"D2"}));
}

// Components made while a caller walks a list are not visited and do not disturb the walk.
TEST_F(ComponentLists, AWalkSeesTheListAsItWasWhenItBegan) {
    auto prefab = host.services().loader.LoadTemplate("templates/T.json");
    std::vector<std::string> walked;
    for (probes::Probe* p : host.scene().ComponentsOf<probes::Probe>()) {
        walked.push_back(p->label);
        for (int i = 0; i < 50; ++i) host.scene().Instantiate(*prefab);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Labels().size(), 3u + 3u * 50u * 2u);
}

TEST_F(ComponentLists, AnUnloadedSceneListsNothing) {
    host.LoadSceneJson(R"({"objects": [{"name": "E", "components": [{"type": "Bystander"}]}]})");
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(host.scene().FindObjectOfType<probes::Probe>(), nullptr);
    EXPECT_EQ(host.scene().ComponentsOf<Bystander>().size(), 1u);
}

}  // namespace
