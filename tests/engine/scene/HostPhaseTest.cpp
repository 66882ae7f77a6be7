// Host systems run by phase in every hook of the frame, whatever the order they were added in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/HostSystem.h"
#include "tests/support/TestHost.h"

using engine::HostPhase;

namespace {

class Noting final : public engine::HostSystem {
public:
    Noting(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void PollInput(engine::Services&) override { journal_.push_back("poll " + name_); }
    void Render(engine::Services&, engine::Scene&) override { journal_.push_back("render " + name_); }
    void EndFrame(engine::Services&) override { journal_.push_back("end " + name_); }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

}  // namespace

TEST(HostPhases, SystemsRunInPhaseOrderInEveryHookAndInAddedOrderWithinAPhase) {
    engine::test::TestHost host;
    std::vector<std::string> journal;
    const std::vector<std::pair<std::string, HostPhase>> added = {
        {"draw", HostPhase::Render},         {"script", HostPhase::Input},    {"watch", HostPhase::Last},
        {"window", HostPhase::Window},       {"device", HostPhase::Platform}, {"ui", HostPhase::Interface},
        {"second script", HostPhase::Input}, {"physics", HostPhase::Physics}};
    for (const auto& [name, phase] : added)
        host.host().AddSystem(std::make_unique<Noting>(name, journal), phase);
    host.LoadSceneJson(R"({"objects": []})");
    host.Step();
    const std::vector<std::string> order = {"window",  "script", "second script", "device",
                                            "physics", "ui",     "draw",          "watch"};
    std::vector<std::string> expected;
    for (const char* hook : {"poll ", "render ", "end "})
        for (const auto& name : order) expected.push_back(hook + name);
    EXPECT_EQ(journal, expected);
}
