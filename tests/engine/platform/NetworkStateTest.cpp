// Whether the machine is on a network, read from routing tables and interface states laid out as Linux
// shows them under /proc/net and /sys/class/net.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/NetworkState.h"
#include "tests/engine/platform/NetworkFixture.h"

namespace engine {
namespace {

using namespace test::network;

TEST(NetworkState, ARouteCountsOnlyWhenItLeavesTheMachineThroughAnInterfaceThatIsUp) {
    struct Case {
        const char* name;
        std::optional<std::string> ipv4, ipv6;
        std::map<std::string, Interface> interfaces;
        bool reachable;
        const char* logged;
    };
    const Case cases[] = {
        {"only loopback",
         kHeader4 + Route4("lo", Hex4(127, 0, 0, 0), Hex4(255, 0, 0, 0), "0001"),
         kBare6,
         {{"lo", kTunnel}, {"eth0", kUp}},
         false,
         "no interface"},
        {"a default route via eth0, eth0 down",
         kHeader4 + kDefault4 + kLan4,
         kBare6,
         {{"eth0", kDown}},
         false,
         "no interface"},
        {"a default route via eth0, its cable out",
         kHeader4 + kDefault4,
         "",
         {{"eth0", kUnplugged}},
         false,
         "no interface"},
        {"a default route via eth0, eth0 up",
         kHeader4 + kDefault4,
         kBare6,
         {{"eth0", kUp}},
         true,
         "through eth0"},
        {"a local network only", kHeader4 + kLan4, kBare6, {{"eth0", kUp}}, true, "through eth0"},
        {"IPv6 only", kHeader4, kBare6 + kDefault6, {{"eth0", kUp}, {"wlan0", kUp}}, true, "through wlan0"},
        {"IPv6 only, without an IPv4 table",
         std::nullopt,
         kDefault6,
         {{"wlan0", kUp}},
         true,
         "through wlan0"},
        {"IPv6 only, its interface down", kHeader4, kDefault6, {{"wlan0", kDown}}, false, "no interface"},
        {"a tunnel reports its state unknown",
         kHeader4 + Route4("tun0", Hex4(10, 8, 0, 0), Hex4(255, 255, 0, 0), "0001"),
         "",
         {{"tun0", kTunnel}},
         true,
         "through tun0"},
        {"no sysfs entry for the interface", kHeader4 + kDefault4, "", {}, true, "through eth0"},
        {"only a zeroconf route",
         kHeader4 + Route4("eth0", Hex4(169, 254, 0, 0), Hex4(255, 255, 0, 0), "0001"),
         "",
         {{"eth0", kUp}},
         false,
         "no interface"},
        {"only a multicast route",
         kHeader4 + Route4("eth0", Hex4(224, 0, 0, 0), Hex4(240, 0, 0, 0), "0001"),
         "",
         {{"eth0", kUp}},
         false,
         "no interface"},
        {"a rejecting default route",
         kHeader4 + Route4("eth0", Hex4(0, 0, 0, 0), Hex4(0, 0, 0, 0), "0201"),
         "",
         {{"eth0", kUp}},
         false,
         "no interface"},
        {"a route not up",
         kHeader4 + Route4("eth0", Hex4(0, 0, 0, 0), Hex4(0, 0, 0, 0), "0002"),
         "",
         {{"eth0", kUp}},
         false,
         "no interface"},
        {"a name that would leave sysfs",
         kHeader4 + Route4("..", Hex4(0, 0, 0, 0), Hex4(0, 0, 0, 0)),
         "",
         {},
         false,
         "no interface"},
        {"damaged lines before a good one",
         kHeader4 + "eth0\tzzzz\t0\t0003\t0\t0\t0\t0\n\n" + std::string(300, 'x') + "\n" + kDefault4,
         "short line\n",
         {{"eth0", kUp}},
         true,
         "through eth0"},
        {"no table readable: cannot tell, so a network",
         std::nullopt,
         std::nullopt,
         {},
         true,
         "cannot be read"},
    };
    for (const Case& c : cases) {
        Machine m(c.ipv4, c.ipv6, c.interfaces);
        EXPECT_EQ(MachineNetworkReachable(m.log, m.tables), c.reachable) << c.name;
        EXPECT_TRUE(m.sink->Contains(LogLevel::Info, c.logged)) << c.name;
    }
}

TEST(NetworkState, TheCommandLineWinsOverTheMachine) {
    Machine online(kHeader4 + kDefault4, kBare6, {{"eth0", kUp}});
    Machine offline(kHeader4 + kDefault4, kBare6, {{"eth0", kDown}});
    EXPECT_FALSE(NetworkReachable(false, online.log, online.tables));
    EXPECT_TRUE(NetworkReachable(true, offline.log, offline.tables));
    EXPECT_TRUE(online.sink->Lines().empty() && offline.sink->Lines().empty())
        << "a given answer looks at nothing";
    EXPECT_TRUE(NetworkReachable(std::nullopt, online.log, online.tables));
    EXPECT_FALSE(NetworkReachable(std::nullopt, offline.log, offline.tables));
}

TEST(NetworkState, AnInterfaceIsUpWhenItsFlagsAndItsStateSaySo) {
    struct Case {
        std::optional<Interface> files;
        InterfaceState expected;
    };
    const Case cases[] = {
        {kUp, InterfaceState::Up},
        {kTunnel, InterfaceState::Up},
        {kDown, InterfaceState::Down},
        {kUnplugged, InterfaceState::Down},
        {Interface{"0x1003", "dormant"}, InterfaceState::Down},
        {Interface{"0x1002", "up"}, InterfaceState::Down},
        {Interface{"garbage", "up"}, InterfaceState::Unknown},
        {std::nullopt, InterfaceState::Unknown},
    };
    for (const Case& c : cases) {
        std::map<std::string, Interface> interfaces;
        if (c.files) interfaces["eth0"] = *c.files;
        Machine m("", "", interfaces);
        EXPECT_EQ(ReadInterfaceState(m.tables.sysNet, "eth0"), c.expected)
            << (c.files ? std::string(c.files->flags) + " " + c.files->operstate : "no files");
    }
}

}  // namespace
}  // namespace engine
