// A windowed run asks the machine for its network again at each scene change, so that what a new scene
// decides at its creation (the no-network message) sees the network of that moment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/NetworkWatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Services.h"
#include "engine/scene/TypeRegistry.h"
#include "tests/engine/platform/NetworkFixture.h"
#include "tests/support/TestHost.h"

namespace engine {
namespace {

namespace net = test::network;

// What the device reported to its scene's objects as they were made.
class SeesNetwork : public Component {
public:
    bool network = false;
    void Awake() override { network = services().settings.networkReachable; }
};

TEST(NetworkWatch, EachNewSceneSeesTheNetworkAsItIsWhenItIsMade) {
    net::Machine machine(net::kHeader4 + net::kDefault4, net::kBare6, {{"eth0", net::kUp}});
    test::TestHost host([](TypeRegistry& r) { r.Register<SeesNetwork>("SeesNetwork"); });
    host.host().AddSystem(std::make_unique<NetworkWatch>(machine.tables));
    const std::string scene =
        R"({"objects": [{"name": "Message", "components": [{"type": "SeesNetwork"}]}]})";
    host.WriteContent("scenes/Other.json", scene);
    host.WriteContent("scenes/Test.json", scene);
    host.LoadSceneJson(scene);
    std::vector<bool> seen;
    const auto change = [&](const char* to) {
        host.services().scenes.LoadScene(to);
        host.Step();
        seen.push_back(host.Get<SeesNetwork>("Message").network);
    };

    machine.Set("eth0", net::kUnplugged);
    host.Step();  // no new scene: nothing is asked
    EXPECT_TRUE(host.services().settings.networkReachable);
    change("Other");
    machine.Set("eth0", net::kUp);
    change("Test");
    change("Other");
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    // One line for each change, none for a scene that finds the network as the last one did.
    EXPECT_TRUE(host.LogLines().Contains(LogLevel::Info, "no interface that is up"));
    EXPECT_TRUE(host.LogLines().Contains(LogLevel::Info, "a route leaves the machine through eth0"));
    std::size_t networkLines = 0;
    for (const auto& line : host.LogLines().Lines()) networkLines += line.text.starts_with("network: ");
    EXPECT_EQ(networkLines, 2u);
}

}  // namespace
}  // namespace engine
